/*
 * Reads the fields common to all rewards first, then the day number.
 */
#include "game/data/DailyRewardData.h"

#include "game/data/FieldReader.h"

namespace lh {

void from_json(const nlohmann::json& j, DailyRewardData& r) {
  from_json(j, static_cast<RewardData&>(r));
  fields::read(j, "day", r.day);
}

}  // namespace lh
