/*
 * Reads the enemy records and looks them up by kind with a linear search that skips null entries.
 * The strengthened variant starts from that same look-up and scales a separate record.
 */
#include "game/data/EnemyUnitConfig.h"

#include "engine/core/Log.h"
#include "game/data/FieldReader.h"

namespace lh {

std::shared_ptr<EnemyUnitDataDetail> EnemyUnitConfig::GetUnitDataDetail(UnitType unitID) const {
  for (const auto& record : dataDetails)
    if (record && record->id == unitID) return record;
  return nullptr;
}

std::shared_ptr<EnemyUnitDataDetail> EnemyUnitConfig::GetUnitDataByLevelMutilpler(UnitType unitID,
                                                                                 float multipler) const {
  auto e = GetUnitDataDetail(unitID);
  if (!e) {
    log::error("Config_EnemyUnit has no record for {}", enumName(unitID));
    return nullptr;
  }
  // The found record belongs to the configuration and is shared, so scaling it in place would
  // strengthen the enemy again on each call. With a multiplier of 1.5, health 100 becomes 150.
  auto r = std::make_shared<EnemyUnitDataDetail>();
  r->id = e->id;
  r->prefab = e->prefab;
  r->icon = e->icon;
  r->health = e->health * multipler;
  r->moveSpeed = e->moveSpeed;
  r->attackAnimationLength = e->attackAnimationLength;
  r->attackData = AttackData(e->attackData.attackDamage * multipler, e->attackData.attackSpeed * multipler,
                             e->attackData.attackRange, e->attackData.criticalStrikeChance);
  r->allSkins = e->allSkins;
  r->energyToGain = e->energyToGain;
  return r;
}

void from_json(const nlohmann::json& j, EnemyUnitConfig& r) { fields::read(j, "dataDetails", r.dataDetails); }

}  // namespace lh
