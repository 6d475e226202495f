#pragma once
// MapConfig: the maps and what the battle pays out ("Config_Map"): the maps with their
// levels, the slots of the win wheel (also the lose screen's base coins), the strong enemy
// kinds of generated waves and the kinds the win wheel may offer.

#include "game/data/MapDataDetail.h"
#include "game/data/RewardData.h"
#include "game/foundation/UnitType.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace lh {

struct MapConfig {
  std::vector<std::shared_ptr<MapDataDetail>> maps;  // Map1, Map2, Map3
  // The win wheel's six slots; entry 1 is also the lose screen's coin base. The wheel writes
  // into the non-coin records when it prepares them.
  std::vector<std::shared_ptr<RewardData>> rewards;
  std::vector<UnitType> vipEnemyUnits;  // strong enemy kinds of generated waves, non-empty
  std::vector<UnitType> unitRewards;    // player kinds the win wheel may offer, non-empty

  // The first map record of that id; nullptr when there is none.
  std::shared_ptr<MapDataDetail> GetMapDetail(MapID mapID) const;
  // The template name of that map; empty (and an error line) when there is none.
  std::string GetMapPrefab(MapID mapID) const;
};

void from_json(const nlohmann::json& j, MapConfig& r);

}  // namespace lh
