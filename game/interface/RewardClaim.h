#pragma once
// RewardClaim: the one way a reward outside the shop is granted (a wheel slot, a day of the
// daily reward, an online-time reward, the lose screen's coins, the rating thank-you). A
// claim either grants at once or first shows the reward panel and grants only when the
// player presses its claim button; closing the panel any other way grants nothing.

#include "game/data/RewardData.h"

#include <functional>

namespace lh {

class RewardClaim {
 public:
  static constexpr int kMaxUnitGrants = 2;  // a unit reward is granted at most twice, whatever the multiple

  // Grants `multiple` times the reward; `bonusActionOnNext` (may be empty) runs after the
  // grant. With `isShowPopUp` the panel shows `multiple` x amount and the grant waits for the
  // claim button; `showX2Btn` offers the double claim there.
  static void ClaimReward(const RewardData& reward, int multiple, std::function<void()> bonusActionOnNext,
                          bool isShowPopUp, bool showX2Btn);
  // Puts the reward into the profile, `multiple` times (coins through the profile's coin
  // amount, so the counter animates).
  static void SaveReward(const RewardData& reward, int multiple);
};

}  // namespace lh
