#pragma once
// BoosterUnitData: the unit booster, which places a free unit of a random kind by the turret.

#include "game/data/BoosterData.h"
#include "game/foundation/UnitType.h"

#include <vector>

namespace lh {

struct BoosterUnitData : BoosterData {
  std::vector<UnitType> unitIds;  // player kinds the booster picks from at random, non-empty
  int level = 1;                  // level at which the booster's unit is created, >= 1
};

void from_json(const nlohmann::json& j, BoosterUnitData& r);

}  // namespace lh
