/*
 * Runs a cycle of timed rewards: SelectCurrent loads the entry and waiting time at claimCount, and
 * StartCountdown starts a routine that lowers the time once a second. Initialize does both for the
 * first entry, and Claim repeats them for the next.
 */
#include "game/economy/OnlineReward.h"

#include "engine/core/Log.h"
#include "game/economy/EconomyData.h"
#include "game/interface/RewardClaim.h"

namespace lh {

LH_DEFINE_COMPONENT(OnlineReward)

void OnlineReward::Initialize() {
  config = EconomyData::onlineRewards();
  if (!config || config->rewards.empty()) {
    log::error("OnlineReward: there is no online reward to count down to");
    IsInitialized = true;
    return;
  }
  SelectCurrent();
  StartCountdown();
  IsInitialized = true;
}

void OnlineReward::SelectCurrent() {
  if (!config || config->rewards.empty()) return;
  // An index past the end returns to the first entry: with 3 rewards, a claimCount of 3 becomes 0.
  if (claimCount < 0 || claimCount >= static_cast<int>(config->rewards.size())) claimCount = 0;
  currentReward = config->rewards[claimCount];
  const auto i = static_cast<size_t>(claimCount);
  timeToClaimCurrentReward = i < config->timeToNextReward.size() ? config->timeToNextReward[i] : 0;
}

void OnlineReward::StartCountdown() {
  // Two running countdowns would each take off a second, so the old one is stopped first.
  stopRoutine(countdown_);
  countdown_ = startRoutine(Countdown(Ref<OnlineReward>(this)));
}

Routine OnlineReward::Countdown(Ref<OnlineReward> self) {
  while (self && self->timeToClaimCurrentReward > 0) {
    self->timeToClaimCurrentReward -= 1;
    co_await RealSeconds(1);
  }
}

void OnlineReward::Claim() {
  if (!config || config->rewards.empty()) return;
  claimCount += 1;
  SelectCurrent();
  StartCountdown();
  if (!currentReward) return;
  RewardClaim::ClaimReward(*currentReward, 1, nullptr, true, true);
}

}  // namespace lh
