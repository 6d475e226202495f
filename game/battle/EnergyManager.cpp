/*
 * Keeps the battle's energy and passes every change through SetCurrentEnergy, which clamps it and
 * tells the listeners. The ceiling comes from the current level at each reset.
 */
#include "game/battle/EnergyManager.h"

#include "engine/core/Log.h"
#include "game/battle/BattleJournal.h"
#include "game/units/BattleData.h"

#include <algorithm>

namespace lh {

LH_DEFINE_COMPONENT(EnergyManager)

bool EnergyManager::BuyUnit(int cost) {
  if (currentEnergy_ < cost) return false;
  SetCurrentEnergy(currentEnergy_ - cost);
  return true;
}

void EnergyManager::ResetEnergy() {
  auto level = BattleData::currentLevel();
  if (level && level->energy < 0) log::error("The level's starting energy is {}; the battle starts with 0", level->energy);
  // The ceiling is set before the value, since SetCurrentEnergy clamps to it: the old ceiling
  // would cut a richer level's start short.
  maxEnergy_ = level ? std::max(level->energy, 0) : 0;
  SetCurrentEnergy(maxEnergy_);
}

void EnergyManager::Refill() {
  BattleJournal::of(world()).note(world(), {.kind = BattleInput::Kind::Refill});
  ResetEnergy();
}

void EnergyManager::SetCurrentEnergy(int value) {
  currentEnergy_ = std::clamp(value, 0, maxEnergy_);
  OnEnergyChange.invoke(currentEnergy_);
}

}  // namespace lh
