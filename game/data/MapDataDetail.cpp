/*
 * Reads one map from JSON and finds a level in it by id.
 */
#include "game/data/MapDataDetail.h"

#include "game/data/FieldReader.h"

namespace lh {

std::shared_ptr<LevelDataDetail> MapDataDetail::GetLevelDetail(LevelID levelID) const {
  // The search goes by id, not by position, so the order matters only when an id repeats.
  for (const auto& level : levels)
    if (level && level->id == levelID) return level;
  return nullptr;
}

void from_json(const nlohmann::json& j, MapDataDetail& r) {
  fields::read(j, "id", r.id, fields::Need::Required);
  fields::read(j, "skin", r.skin);
  fields::read(j, "icon", r.icon);
  fields::read(j, "prefab", r.prefab);
  fields::read(j, "turretIcon", r.turretIcon);
  fields::read(j, "levels", r.levels);
}

}  // namespace lh
