/*
 * Loads the unit booster: the common booster fields first, then its unit kinds and level.
 */
#include "game/data/BoosterUnitData.h"

#include "game/data/FieldReader.h"

namespace lh {

void from_json(const nlohmann::json& j, BoosterUnitData& r) {
  from_json(j, static_cast<BoosterData&>(r));
  fields::read(j, "unitIds", r.unitIds);
  fields::read(j, "level", r.level);
}

}  // namespace lh
