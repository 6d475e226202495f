#pragma once
// MapDataDetail: one map. Its level records belong to the map: they are authored with it and
// handed to the map template's level objects, one per LevelID.

#include "game/data/ConfigEnums.h"
#include "game/data/LevelDataDetail.h"
#include "game/foundation/LevelID.h"
#include "game/foundation/MapID.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace lh {

struct MapDataDetail {
  MapID id = MapID::Map1;              // the search key
  EnemySkin skin = EnemySkin::City;    // the look of the enemies on this map
  std::string icon;                    // sprite name: the map in the level progress bar
  std::string prefab;                  // name of the map template
  std::string turretIcon;              // sprite name: marker of a passed level in the progress bar
  // The map's level records in the order of the template's level objects.
  std::vector<std::shared_ptr<LevelDataDetail>> levels;

  // The first level record whose id is `levelID`; nullptr when the map has none.
  std::shared_ptr<LevelDataDetail> GetLevelDetail(LevelID levelID) const;
};

void from_json(const nlohmann::json& j, MapDataDetail& r);

}  // namespace lh
