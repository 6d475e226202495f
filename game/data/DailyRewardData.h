#pragma once
// DailyRewardData: the reward of one day of the daily reward.

#include "game/data/RewardData.h"

namespace lh {

struct DailyRewardData : RewardData {
  int day = 0;  // day number counted from 0; the card shows "Day " + (day + 1)
};

void from_json(const nlohmann::json& j, DailyRewardData& r);

}  // namespace lh
