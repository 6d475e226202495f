#pragma once
// InterfaceHooks: what the menus set off in services that live outside the interface and are
// not part of the battle (rewarded advertisements, analytics, the remote rating reward, the
// consent form, the store page, reward claiming, the audio settings, the placement
// controller's selection). Start-up wires each; one left empty does nothing, except a rewarded
// advertisement, which then grants nothing and says so. Main thread only.

#include "game/data/RewardData.h"
#include "game/foundation/UnitType.h"

#include <functional>
#include <string>

namespace lh {

struct InterfaceHooks {
  static constexpr const char* kNoAdsNotice = "No ads available";

  // Shows a rewarded advertisement; `onComplete` runs only when it was watched to the end.
  std::function<void(std::function<void()> onComplete)> showRewarded;
  // Whether rating the game pays a reward (a remote setting).
  std::function<bool()> getCoinRate;
  // Whether the privacy (consent) button is offered, and what it opens.
  std::function<bool()> isHaveGDPR;
  std::function<void()> onCornfirmAds;
  // Opens a link outside the game (the store page).
  std::function<void(const std::string& url)> openUrl;
  // Grants a reward: `multiple` times its amount, the reward panel shown or not, with or
  // without the double-claim offer; `onNext` runs when the player goes on.
  std::function<void(const RewardData& reward, int multiple, bool showPanel, bool showX2, std::function<void()> onNext)>
      claimReward;
  // Sound effects and music on or off (the audio manager also keeps the setting).
  std::function<void(bool on)> setSound;
  std::function<void(bool on)> setBgm;
  // The kind the placement controller places on the next tap (Count = none).
  std::function<UnitType()> selectedUnit;

  // The store page of the game (a setting).
  std::string storeUrl = "https://lanehold.example/store";

  static InterfaceHooks& shared();

  // A rewarded advertisement through the hook; without one the player is told there is none
  // and nothing is granted.
  static void ShowRewarded(std::function<void()> onComplete);
  static void LogEvent(const std::string& name);
  static void Notice(const std::string& text);
};

}  // namespace lh
