/*
 * Reads the common unit fields through the base reader, then the skins.
 */
#include "game/data/EnemyUnitDataDetail.h"

#include "game/data/FieldReader.h"

namespace lh {

void from_json(const nlohmann::json& j, EnemyUnitDataDetail& r) {
  from_json(j, static_cast<UnitDataDetail&>(r));
  fields::read(j, "allSkins", r.allSkins);
}

}  // namespace lh
