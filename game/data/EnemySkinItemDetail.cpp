/*
 * Reads one look of an enemy; "skinType" is required, while "mesh" may be absent.
 */
#include "game/data/EnemySkinItemDetail.h"

#include "game/data/FieldReader.h"

namespace lh {

void from_json(const nlohmann::json& j, EnemySkinItemDetail& r) {
  fields::read(j, "skinType", r.skinType, fields::Need::Required);
  fields::read(j, "mesh", r.mesh);
}

}  // namespace lh
