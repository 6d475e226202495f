#pragma once
// EnemyUnitDataDetail: an enemy kind; its look depends on the map (allSkins).

#include "game/data/EnemySkinItemDetail.h"
#include "game/data/UnitDataDetail.h"

#include <vector>

namespace lh {

struct EnemyUnitDataDetail : UnitDataDetail {
  std::vector<EnemySkinItemDetail> allSkins;  // one entry per map look on which the kind appears
};

void from_json(const nlohmann::json& j, EnemyUnitDataDetail& r);

}  // namespace lh
