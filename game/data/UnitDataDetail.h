#pragma once
// UnitDataDetail: the statistics of one unit kind, player or enemy.

#include "game/data/AttackData.h"
#include "game/data/MeshList.h"
#include "game/data/ObjectInShop.h"
#include "game/foundation/UnitType.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace lh {

struct UnitDataDetail : ObjectInShop {
  UnitType id = UnitType::P_Barrie;  // the kind; the search key of every unit query
  std::string prefab;                // name of the kind's unit template
  float health = 0;                  // hit points of a new unit, > 0
  float moveSpeed = 0;               // navigation speed in metres per second; also scales the walk animation
  float attackAnimationLength = 0;   // seconds of the attack clip; multiplies the attack speed for the animator
  AttackData attackData;             // damage, speed, range, critical chance
  int energyToGain = 0;              // energy the player gains when a unit of this kind (an enemy) dies, >= 0
  MeshList unitMesh;                 // the meshes the unit shows
  bool isMultipleMesh = false;       // several meshes at once, one per upgrade-mesh slot of the template
  bool isMultiplePrefabLevel = false;  // each level uses its own template (see UpgradeDataDetail::UnitTypePerLevels)
};

void from_json(const nlohmann::json& j, UnitDataDetail& r);

}  // namespace lh
