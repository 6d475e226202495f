#pragma once
// OnlineReward: the reward for time spent in the game. A countdown on real time runs from the
// current entry's waiting time to zero; claiming it moves to the next entry of the cycle
// (wrapping after the last), starts that entry's countdown and grants that entry's reward.
// Nothing is saved: every run starts again at the first entry. A persistent service.

#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"
#include "game/data/OnlineRewardConfig.h"
#include "game/foundation/Singleton.h"

#include <memory>

namespace lh {

class OnlineReward : public TravellerSingleton<OnlineReward> {
  LH_COMPONENT(OnlineReward, Component)
 public:
  bool IsInitialized = false;         // set by Initialize
  int32_t claimCount = 0;             // index of the current entry of the cycle
  OnlineRewardConfig* config = nullptr;
  std::shared_ptr<RewardData> currentReward;  // entry claimCount of config->rewards
  float timeToClaimCurrentReward = 0;  // seconds of online time left in the current countdown

  static void describe(FieldTable<OnlineReward>&) {}

  // Once, by the start-up sequence.
  void Initialize();
  // Whole seconds left, truncated toward zero.
  int GetTimeRemaining() const { return static_cast<int>(timeToClaimCurrentReward); }
  // Only when the countdown has ended (the widget sees to it).
  void Claim();

 private:
  void SelectCurrent();
  void StartCountdown();
  static Routine Countdown(Ref<OnlineReward> self);
  RoutineHandle countdown_;
};

}  // namespace lh
