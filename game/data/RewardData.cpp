/*
 * Reads one reward from JSON; only rewardType is marked required, since it decides which of the
 * other fields count.
 */
#include "game/data/RewardData.h"

#include "game/data/FieldReader.h"

namespace lh {

void from_json(const nlohmann::json& j, RewardData& r) {
  fields::read(j, "rewardType", r.rewardType, fields::Need::Required);
  fields::read(j, "icon", r.icon);
  fields::read(j, "name", r.name);
  fields::read(j, "amount", r.amount);
  fields::read(j, "unitId", r.unitId);
  fields::read(j, "boosterId", r.boosterId);
}

}  // namespace lh
