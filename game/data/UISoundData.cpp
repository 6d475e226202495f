/*
 * Reads one interface sound; its type is required, its clip is not.
 */
#include "game/data/UISoundData.h"

#include "game/data/FieldReader.h"

namespace lh {

void from_json(const nlohmann::json& j, UISoundData& r) {
  fields::read(j, "soundType", r.soundType, fields::Need::Required);
  fields::read(j, "clip", r.clip);
}

}  // namespace lh
