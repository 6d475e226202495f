#pragma once
// MapLevelIndex: one level of one map, as the player's progress count names it (the profile
// makes it: map = (progress div 7) mod 3, level = progress mod 7).

#include "game/foundation/LevelID.h"
#include "game/foundation/MapID.h"

namespace lh {

struct MapLevelIndex {
  MapID mapId = MapID::Map1;
  LevelID levelId = LevelID::Level0;

  friend bool operator==(const MapLevelIndex&, const MapLevelIndex&) = default;
};

}  // namespace lh
