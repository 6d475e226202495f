/*
 * Reads one level of a map from JSON; the id and the waves are marked required, the other four
 * fields are not.
 */
#include "game/data/LevelDataDetail.h"

#include "game/data/FieldReader.h"

namespace lh {

void from_json(const nlohmann::json& j, LevelDataDetail& r) {
  fields::read(j, "id", r.id, fields::Need::Required);
  fields::read(j, "hasCameraScenario", r.hasCameraScenario);
  fields::read(j, "energy", r.energy);
  fields::read(j, "power", r.power);
  fields::read(j, "waves", r.waves, fields::Need::Required);
  fields::read(j, "isTakeUnit", r.isTakeUnit);
}

}  // namespace lh
