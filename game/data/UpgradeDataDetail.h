#pragma once
// UpgradeDataDetail: the per-level tables of one player kind. Level L (counted from 1)
// reads entry L - 1 of each list; a level past the end of a list reads its last entry.

#include "game/data/MeshList.h"
#include "game/foundation/UnitType.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace lh {

struct UpgradeDataDetail {
  std::vector<float> hpPerLevels;        // health per level; its length is the kind's maximum level (1..5)
  std::vector<float> atkPerLevels;       // attack damage per level
  std::vector<float> atkRangePerLevels;  // attack range per level, metres
  std::vector<float> atkSpeedPerLevels;  // strikes per second per level
  std::vector<MeshList> skins;           // meshes per level
  // Entry 0: coins to obtain the kind; entry L (L >= 1): coins to upgrade from level L to L + 1.
  std::vector<float> pricePerLevels;
  bool isMultipleMesh = false;           // copied into every per-level record
  bool isMultiplePrefabLevel = false;    // copied into every per-level record
  // With isMultiplePrefabLevel: entry L - 1 is the kind whose template is placed and previewed
  // at level L; Count makes the shop preview show the kind itself.
  std::vector<UnitType> UnitTypePerLevels;
};

void from_json(const nlohmann::json& j, UpgradeDataDetail& r);

}  // namespace lh
