/*
 * Readies the booster kits from the battle's booster config and later sets one off on request. A
 * request passes three stages in order: its record is found, one booster is taken from the
 * profile, then the journal is told and the kit runs.
 */
#include "game/battle/BoosterManager.h"

#include "engine/core/Log.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/BattleJournal.h"
#include "game/combat/Kit.h"
#include "game/data/PlayerProfile.h"
#include "game/units/BattleData.h"

namespace lh {

LH_DEFINE_COMPONENT(BoosterManager)

void BoosterManager::InitBooster() {
  const BoosterConfig* config = BattleData::boosterConfig();
  if (!config) return;
  if (config->units) Kit::InitKit(world(), config->units->kit);
  for (const auto& kit : config->kits)
    if (kit) Kit::InitKit(world(), kit->kit);
}

bool BoosterManager::CallBooster(BoosterType type) {
  // Looked up before spending, so that a booster without a record is not lost.
  const BoosterConfig* config = BattleData::boosterConfig();
  auto record = config ? config->GetBoosterData(type) : nullptr;
  if (!record) {
    log::error("No booster record for {}: nothing is spent", enumName(type));
    return false;
  }
  PlayerProfile* profile = BattleData::profile();
  if (!profile || !profile->UseBooster(type)) {
    BattleHooks::fire(BattleHooks::of(world()).notice, std::string(kNoBoosterNotice));
    return false;
  }
  // Noted only after the spend succeeded, so a refused press leaves no input in the journal, and
  // before the kit acts on the battle.
  BattleInput input{.kind = BattleInput::Kind::Booster};
  input.booster = type;
  BattleJournal::of(world()).note(world(), input);
  Kit::ActiveKit(world(), record->kit);
  return true;
}

}  // namespace lh
