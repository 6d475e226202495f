#pragma once
// PlayerUnitConfig: the player's unit kinds ("Config_PlayerUnit"): the squad size, one record
// per kind in authored shop order (the shop reorders it in place, owned kinds first) and the
// coin prices of the account-wide upgrades.

#include "game/data/PlayerUnitDataDetail.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <vector>

namespace lh {

struct PlayerUnitConfig {
  int maxUnitEquipped = 0;  // the most kinds equipped at once, >= 1
  std::vector<std::shared_ptr<PlayerUnitDataDetail>> dataDetails;
  std::vector<int> coinPerLevels;  // coins for the account-wide upgrade step from level L (index L), non-empty

  // The first record of the kind; nullptr when there is none.
  std::shared_ptr<PlayerUnitDataDetail> GetUnitDataDetail(UnitType unitID) const;
  // A new record of the kind at `levelIndex` (levels count from 1; out-of-table levels read
  // the nearest end of the tables). nullptr (and an error line) when the kind has no record.
  std::shared_ptr<PlayerUnitDataDetail> GetPlayerDataDetail(UnitType unitType, int levelIndex) const;
  // A new record holding only the battle statistics of table entry `index` (clamped to each
  // table); nullptr (and an error line) when the kind has no record.
  std::shared_ptr<PlayerUnitDataDetail> GetIngameStats(UnitType unitType, int index) const;
  // coinPerLevels[min(level, count - 1)]: the level is the index (level 0 reads entry 0).
  int GetCoinToUpgrade(int level) const;
};

void from_json(const nlohmann::json& j, PlayerUnitConfig& r);

}  // namespace lh
