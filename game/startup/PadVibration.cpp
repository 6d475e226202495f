/*
 * Passes buzz requests on to the pads at one fixed strength.
 */
#include "game/startup/PadVibration.h"

#include "engine/platform/Gamepads.h"
#include "game/data/PlayerProfile.h"

#include <algorithm>

namespace lh {

void PadVibration::vibrate(int64_t milliseconds) {
  PlayerProfile* profile = PlayerProfile::Instance();
  if (profile && !profile->UserData().isVibrationOn) return;
  // Clamped before the cast, so a huge length cannot wrap in the int.
  pads_.rumble(kStrength, static_cast<int>(std::clamp<int64_t>(milliseconds, 0, 10000)));
}

void PadVibration::cancel() { pads_.rumble(0, 0); }

}  // namespace lh
