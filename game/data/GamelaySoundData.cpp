/*
 * Reads one battle sound's record from JSON; only the sound kind is marked as required.
 */
#include "game/data/GamelaySoundData.h"

#include "game/data/FieldReader.h"

namespace lh {

void from_json(const nlohmann::json& j, GamelaySoundData& r) {
  fields::read(j, "soundType", r.soundType, fields::Need::Required);
  fields::read(j, "clip", r.clip);
  fields::read(j, "freq", r.freq);
}

}  // namespace lh
