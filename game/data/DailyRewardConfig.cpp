/*
 * Fills the reward list from "items", keeping it when that is absent.
 */
#include "game/data/DailyRewardConfig.h"

#include "game/data/FieldReader.h"

namespace lh {

void from_json(const nlohmann::json& j, DailyRewardConfig& r) { fields::read(j, "items", r.items); }

}  // namespace lh
