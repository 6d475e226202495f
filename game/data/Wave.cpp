/*
 * Reads one wave; its groups and portal are required, while the opening time is not.
 */
#include "game/data/Wave.h"

#include "game/data/FieldReader.h"

namespace lh {

void from_json(const nlohmann::json& j, Wave& r) {
  fields::read(j, "unitsInWave", r.unitsInWave, fields::Need::Required);
  fields::read(j, "spawnPoint", r.spawnPoint, fields::Need::Required);
  fields::read(j, "TimeOcurrence", r.TimeOcurrence);
}

}  // namespace lh
