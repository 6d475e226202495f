/*
 * Reads the online rewards and their waiting times from JSON as two parallel lists.
 */
#include "game/data/OnlineRewardConfig.h"

#include "game/data/FieldReader.h"

namespace lh {

void from_json(const nlohmann::json& j, OnlineRewardConfig& r) {
  fields::read(j, "rewards", r.rewards);
  fields::read(j, "timeToNextReward", r.timeToNextReward);
}

}  // namespace lh
