/*
 * Reads one unit kind's statistics, of which this reader requires only the id.
 */
#include "game/data/UnitDataDetail.h"

#include "game/data/FieldReader.h"

namespace lh {

void from_json(const nlohmann::json& j, UnitDataDetail& r) {
  // The cast selects the base type's reader. Passing r itself would pick this same function and
  // recurse without end.
  from_json(j, static_cast<ObjectInShop&>(r));
  fields::read(j, "id", r.id, fields::Need::Required);
  fields::read(j, "prefab", r.prefab);
  fields::read(j, "health", r.health);
  fields::read(j, "moveSpeed", r.moveSpeed);
  fields::read(j, "attackAnimationLength", r.attackAnimationLength);
  fields::read(j, "attackData", r.attackData);
  fields::read(j, "energyToGain", r.energyToGain);
  fields::read(j, "unitMesh", r.unitMesh);
  fields::read(j, "isMultipleMesh", r.isMultipleMesh);
  fields::read(j, "isMultiplePrefabLevel", r.isMultiplePrefabLevel);
}

}  // namespace lh
