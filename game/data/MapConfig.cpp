/*
 * Finds map records by id with a linear search and reads the map configuration from JSON; the
 * prefab lookup builds on that search.
 */
#include "game/data/MapConfig.h"

#include "engine/core/Log.h"
#include "game/data/FieldReader.h"

namespace lh {

std::shared_ptr<MapDataDetail> MapConfig::GetMapDetail(MapID mapID) const {
  // Null entries are skipped, and with duplicate ids the first record wins.
  for (const auto& map : maps)
    if (map && map->id == mapID) return map;
  return nullptr;
}

std::string MapConfig::GetMapPrefab(MapID mapID) const {
  auto map = GetMapDetail(mapID);
  if (!map) {
    log::error("Config_Map has no record for {}", enumName(mapID));
    return {};
  }
  return map->prefab;
}

void from_json(const nlohmann::json& j, MapConfig& r) {
  fields::read(j, "maps", r.maps);
  fields::read(j, "rewards", r.rewards);
  fields::read(j, "vipEnemyUnits", r.vipEnemyUnits);
  fields::read(j, "unitRewards", r.unitRewards);
}

}  // namespace lh
