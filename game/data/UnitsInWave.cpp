/*
 * Reads one group of a wave; both kind and count are required.
 */
#include "game/data/UnitsInWave.h"

#include "game/data/FieldReader.h"

namespace lh {

void from_json(const nlohmann::json& j, UnitsInWave& r) {
  fields::read(j, "unitID", r.unitID, fields::Need::Required);
  fields::read(j, "count", r.count, fields::Need::Required);
}

}  // namespace lh
