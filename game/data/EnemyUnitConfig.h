#pragma once
// EnemyUnitConfig: the enemy kinds ("Config_EnemyUnit"), one record per kind.

#include "game/data/EnemyUnitDataDetail.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <vector>

namespace lh {

struct EnemyUnitConfig {
  std::vector<std::shared_ptr<EnemyUnitDataDetail>> dataDetails;

  // The first record of the kind; nullptr when there is none.
  std::shared_ptr<EnemyUnitDataDetail> GetUnitDataDetail(UnitType unitID) const;
  // A new record of the kind strengthened for a level of power `multipler`: health, attack
  // damage and attack speed multiplied; range, critical chance, speed and skins as authored;
  // no meshes (enemies wear their map's skin). nullptr (and an error line) without a record.
  std::shared_ptr<EnemyUnitDataDetail> GetUnitDataByLevelMutilpler(UnitType unitID, float multipler) const;
};

void from_json(const nlohmann::json& j, EnemyUnitConfig& r);

}  // namespace lh
