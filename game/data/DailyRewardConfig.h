#pragma once
// DailyRewardConfig: the daily reward ("Config_DailyReward"): one reward per day, in day order.

#include "game/data/DailyRewardData.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <vector>

namespace lh {

struct DailyRewardConfig {
  std::vector<std::shared_ptr<DailyRewardData>> items;  // at least five (the reward stops after five claims)
};

void from_json(const nlohmann::json& j, DailyRewardConfig& r);

}  // namespace lh
