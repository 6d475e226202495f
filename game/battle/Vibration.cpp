/*
 * Filters buzz requests against the world's game clock before they reach the device, with one
 * shared window and strength for the whole class.
 */
#include "game/battle/Vibration.h"

#include "engine/core/World.h"

namespace lh {

void Vibration::setDevice(std::shared_ptr<Device> device) { vibrator = std::move(device); }

Vibration::Device* Vibration::device() { return vibrator.get(); }

void Vibration::reset() {
  timeVibrate = -1;
  currentStrengthVibrate = 0;
}

void Vibration::Vibrate(int64_t milliseconds) {
  World* world = World::current();
  const double now = world ? world->clock().time : 0.0;
  // With a 20 ms buzz running, a 15 ms request is dropped and a 30 ms one replaces it. The
  // window's end stays where the first buzz set it, so replacements never prolong it.
  if (now < timeVibrate) {
    if (currentStrengthVibrate >= milliseconds) return;
    currentStrengthVibrate = milliseconds;
    if (vibrator) {
      vibrator->cancel();
      vibrator->vibrate(milliseconds);
    }
    return;
  }
  timeVibrate = now + kProtectSeconds;
  currentStrengthVibrate = milliseconds;
  if (vibrator) vibrator->vibrate(milliseconds);
}

}  // namespace lh
