/*
 * Reads one music track from JSON; the name is marked required, the variant is not.
 */
#include "game/data/MusicTrackData.h"

#include "game/data/FieldReader.h"

namespace lh {

void from_json(const nlohmann::json& j, MusicTrackData& r) {
  fields::read(j, "name", r.name, fields::Need::Required);
  fields::read(j, "variant", r.variant);
}

}  // namespace lh
