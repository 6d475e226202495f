/*
 * Reads the per-level tables of one player kind. No field is marked as required and the list
 * lengths are not compared, so tables may differ in length.
 */
#include "game/data/UpgradeDataDetail.h"

#include "game/data/FieldReader.h"

namespace lh {

void from_json(const nlohmann::json& j, UpgradeDataDetail& r) {
  fields::read(j, "hpPerLevels", r.hpPerLevels);
  fields::read(j, "atkPerLevels", r.atkPerLevels);
  fields::read(j, "atkRangePerLevels", r.atkRangePerLevels);
  fields::read(j, "atkSpeedPerLevels", r.atkSpeedPerLevels);
  fields::read(j, "skins", r.skins);
  fields::read(j, "pricePerLevels", r.pricePerLevels);
  fields::read(j, "isMultipleMesh", r.isMultipleMesh);
  fields::read(j, "isMultiplePrefabLevel", r.isMultiplePrefabLevel);
  fields::read(j, "UnitTypePerLevels", r.UnitTypePerLevels);
}

}  // namespace lh
