#pragma once
// UnitsInWave: one group of a wave: that many enemies of one kind, spawned one after another.

#include "game/foundation/UnitType.h"

#include <nlohmann/json_fwd.hpp>

namespace lh {

struct UnitsInWave {
  UnitType unitID = UnitType::E_Punching;  // an enemy kind
  int count = 0;                           // enemies in the group, >= 0
};

void from_json(const nlohmann::json& j, UnitsInWave& r);

}  // namespace lh
