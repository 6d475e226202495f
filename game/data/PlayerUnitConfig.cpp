/*
 * Finds a unit kind's authored record and derives per-level records from its upgrade tables.
 * GetUnitDataDetail hands out the shared authored record itself, so a write through it changes the
 * config for later callers. The two per-level methods each build a new record instead.
 * GetPlayerDataDetail turns a level into a table index, takes the battle numbers from
 * GetIngameStats and fills in the rest from the base record and the other tables.
 */
#include "game/data/PlayerUnitConfig.h"

#include "engine/core/Log.h"
#include "game/data/FieldReader.h"
#include "game/data/TableEntry.h"

#include <algorithm>

namespace lh {

std::shared_ptr<PlayerUnitDataDetail> PlayerUnitConfig::GetUnitDataDetail(UnitType unitID) const {
  for (const auto& record : dataDetails)
    if (record && record->id == unitID) return record;
  return nullptr;
}

std::shared_ptr<PlayerUnitDataDetail> PlayerUnitConfig::GetIngameStats(UnitType unitType, int index) const {
  auto base = GetUnitDataDetail(unitType);
  if (!base) {
    log::error("Config_PlayerUnit has no record for {}", enumName(unitType));
    return nullptr;
  }
  const UpgradeDataDetail& u = base->upgradeDataDetails;
  auto stats = std::make_shared<PlayerUnitDataDetail>();
  stats->health = TableEntry(u.hpPerLevels, index);
  // Critical strike chance has no per-level table, so each level carries the base record's value.
  stats->attackData = AttackData(TableEntry(u.atkPerLevels, index), TableEntry(u.atkSpeedPerLevels, index),
                                 TableEntry(u.atkRangePerLevels, index), base->attackData.criticalStrikeChance);
  return stats;
}

std::shared_ptr<PlayerUnitDataDetail> PlayerUnitConfig::GetPlayerDataDetail(UnitType unitType, int levelIndex) const {
  auto base = GetUnitDataDetail(unitType);
  if (!base) {
    log::error("Config_PlayerUnit has no record for {}", enumName(unitType));
    return nullptr;
  }
  const UpgradeDataDetail& u = base->upgradeDataDetails;
  const int levels = static_cast<int>(u.hpPerLevels.size());
  // Levels count from 1, table entries from 0. With 10 health entries, level 1 gives index 0,
  // level 12 gives 9 and level 0 gives 0. The inner max keeps the upper bound at 0 for an empty
  // table, because std::clamp is undefined when the upper bound is below the lower.
  const int i = std::clamp(levelIndex - 1, 0, std::max(levels - 1, 0));
  // Not null here: the same lookup has just found this kind.
  auto stats = GetIngameStats(unitType, i);

  auto r = std::make_shared<PlayerUnitDataDetail>();
  r->icon = base->icon;
  r->id = base->id;
  r->prefab = base->prefab;
  r->energyCost = base->energyCost;
  r->price = TableEntry(u.pricePerLevels, i);
  r->ads = base->ads;
  r->moveSpeed = base->moveSpeed;
  r->attackAnimationLength = base->attackAnimationLength;
  r->health = stats->health;
  r->attackData = AttackData(stats->attackData.attackDamage, stats->attackData.attackSpeed,
                             stats->attackData.attackRange, base->attackData.criticalStrikeChance);
  r->unitMesh = TableEntry(u.skins, i);
  r->typeInShop = base->typeInShop;
  r->hideInShop = base->hideInShop;
  r->isMultipleMesh = u.isMultipleMesh;
  r->isMultiplePrefabLevel = u.isMultiplePrefabLevel;
  return r;
}

int PlayerUnitConfig::GetCoinToUpgrade(int level) const {
  if (coinPerLevels.empty()) {
    log::error("Config_PlayerUnit has no coinPerLevels; an upgrade step costs 0");
    return 0;
  }
  return TableEntry(coinPerLevels, level);
}

void from_json(const nlohmann::json& j, PlayerUnitConfig& r) {
  fields::read(j, "maxUnitEquipped", r.maxUnitEquipped);
  fields::read(j, "dataDetails", r.dataDetails);
  fields::read(j, "coinPerLevels", r.coinPerLevels);
}

}  // namespace lh
