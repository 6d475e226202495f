#include "game/battle/BoosterManager.h"

#include "engine/core/Log.h"
#include "game/battle/BattleHooks.h"
#include "game/data/PlayerProfile.h"
#include "game/units/BattleData.h"

namespace lh {

LH_DEFINE_COMPONENT(BoosterManager)

void BoosterManager::InitBooster() {
  const BoosterConfig* config = BattleData::boosterConfig();
  if (!config) return;
  BattleHooks& hooks = BattleHooks::shared();
  if (config->units) BattleHooks::fire(hooks.initKit, config->units->kit);
  for (const auto& kit : config->kits)
    if (kit) BattleHooks::fire(hooks.initKit, kit->kit);
}

void BoosterManager::CallBooster(BoosterType type) {
  BattleHooks& hooks = BattleHooks::shared();
  // Looked up before spending, so that a booster without a record is not lost.
  const BoosterConfig* config = BattleData::boosterConfig();
  auto record = config ? config->GetBoosterData(type) : nullptr;
  if (!record) {
    log::error("No booster record for {}: nothing is spent", enumName(type));
    return;
  }
  PlayerProfile* profile = BattleData::profile();
  if (!profile || !profile->UseBooster(type)) {
    BattleHooks::fire(hooks.notice, std::string(kNoBoosterNotice));
    return;
  }
  BattleHooks::fire(hooks.activeKit, record->kit);
}

}  // namespace lh
