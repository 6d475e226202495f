#pragma once
// MenuServices: what the menus ask of the services around them, as plain calls to the
// running game's own services: a rewarded advertisement through the services facade,
// analytics events, floating notices and interface sounds. Main thread only.

#include "game/data/SoundTypes.h"

#include <functional>
#include <string>

namespace lh {

class MenuServices {
 public:
  static constexpr const char* kNoAdsNotice = "No ads available";

  // A rewarded advertisement; `onComplete` runs only when it was watched to the end. Without
  // the services facade the player is told there is none and nothing is granted.
  static void ShowRewarded(std::function<void()> onComplete);
  static void LogEvent(const std::string& name);
  // A floating notice; the log hears it where no notice controller is there.
  static void Notice(const std::string& text);
  static void PlaySound(UISound sound);
};

}  // namespace lh
