/*
 * Fills the unit templates with the statistics of the coming battle. Both Init methods walk their
 * configuration's records, find each prefab's Unit through TemplateOf, register it by kind and
 * hand it a record through Unit::InitData. A null record or a template that cannot be used is
 * skipped and the walk goes on. AllUnits is filled by both and cleared by neither.
 */
#include "game/units/UnitRegistry.h"

#include "engine/storage/ContentLoader.h"
#include "game/data/PlayerProfile.h"
#include "game/units/BattleData.h"
#include "game/units/Unit.h"

namespace lh {

LH_DEFINE_COMPONENT(UnitRegistry)

Unit* UnitRegistry::TemplateOf(const std::string& name) {
  ContentError error;
  GameObject* tmpl = world().system<ContentLoader>().getTemplate(world(), name, &error);
  if (!tmpl) {
    log::error("Unit template \"{}\" cannot be loaded: {}", name, error.text());
    return nullptr;
  }
  Unit* unit = tmpl->getComponent<Unit>();
  if (!unit) log::error("Template \"{}\" has no unit component", name);
  return unit;
}

void UnitRegistry::InitEnemyUnitData(float multiplerPower) {
  const EnemyUnitConfig* config = BattleData::enemyUnitConfig();
  if (!config) {
    log::error("No enemy unit configuration: enemy templates keep their statistics");
    return;
  }
  for (const auto& record : config->dataDetails) {
    if (!record) continue;
    Unit* tmpl = TemplateOf(record->prefab);
    if (!tmpl) continue;
    // try_emplace keeps an earlier entry, yet a later record of the same kind still reaches
    // InitData below with its own prefab's template.
    EnemyUnits.try_emplace(record->id, tmpl);
    AllUnits.try_emplace(record->id, tmpl);
    // Each record is strengthened on its own; enemies wear their map's skin, so no meshes.
    auto scaled = std::make_shared<EnemyUnitDataDetail>(*record);
    // Scaling the copy leaves the configuration at its base values, so repeated calls do not
    // compound: health 100 at power 1.5 gives 150 each time.
    scaled->health *= multiplerPower;
    scaled->attackData.attackDamage *= multiplerPower;
    scaled->attackData.attackSpeed *= multiplerPower;
    // Without names InitData empties the template's mesh list, and ChangeMesh then leaves its look
    // alone.
    scaled->unitMesh.Meshes.reset();
    tmpl->InitData(std::move(scaled));
  }
}

void UnitRegistry::InitPlayerUnitData() {
  // Emptied before the configuration check, so a missing configuration leaves no player kinds
  // here.
  PlayerUnits.clear();
  const PlayerUnitConfig* config = BattleData::playerUnitConfig();
  if (!config) {
    log::error("No player unit configuration: player templates keep their statistics");
    return;
  }
  PlayerProfile* profile = BattleData::profile();
  for (const auto& record : config->dataDetails) {
    if (!record) continue;
    Unit* tmpl = TemplateOf(record->prefab);
    if (!tmpl) continue;
    PlayerUnits.try_emplace(record->id, tmpl);
    AllUnits.try_emplace(record->id, tmpl);
    const int level = profile ? profile->GetPlayerUnitLevel(record->id) : 1;
    if (auto atLevel = config->GetPlayerDataDetail(record->id, level)) tmpl->InitData(std::move(atLevel));
    if (GameObject* footprint = tmpl->ignoreSetLayer.get())
      UnitIgnoreSetLayers.try_emplace(record->id, footprint->transform().localScale());
  }
}

}  // namespace lh
