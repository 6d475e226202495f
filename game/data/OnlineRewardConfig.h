#pragma once
// OnlineRewardConfig: rewards for time spent in the game ("Config_OnlineReward"), used in a cycle.

#include "game/data/RewardData.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <vector>

namespace lh {

struct OnlineRewardConfig {
  std::vector<std::shared_ptr<RewardData>> rewards;  // non-empty
  std::vector<float> timeToNextReward;               // seconds of online time for entry i, > 0; at least as long as rewards
};

void from_json(const nlohmann::json& j, OnlineRewardConfig& r);

}  // namespace lh
