#include "game/battle/UnitManager.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/EnergyManager.h"
#include "game/battle/GameController.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Level.h"
#include "game/battle/Map.h"
#include "game/combat/FxController.h"
#include "game/units/Character.h"
#include "game/units/Enemy.h"
#include "game/units/Turret.h"

#include <algorithm>
#include <exception>

namespace lh {

LH_DEFINE_COMPONENT(UnitManager)

void UnitManager::SetupUnitData(Unit* unit, Team team) {
  if (!unit) return;
  unit->SetTeam(team);
  if (team == Team::PLAYER) {
    players_.push_back(unit);
    if (auto* character = dynamic_cast<Character*>(unit)) character->SetPriority(playerPriority_++);
  } else if (team == Team::ENEMY) {
    enemies_.push_back(unit);
    if (auto* enemy = dynamic_cast<Enemy*>(unit)) enemy->SetPriority(enemyPriority_++);
  }
  unit->SetupData();
  if (dynamic_cast<Turret*>(unit))
    Listen(*unit, Death::Turret);
  else if (team == Team::ENEMY)
    Listen(*unit, Death::Enemy);
  else if (team == Team::PLAYER)
    Listen(*unit, Death::Character);
}

void UnitManager::Listen(Unit& unit, Death kind) {
  // One listener of ours per unit and life: a copy the pool hands out again must count and
  // pay once, whatever happened to its previous life.
  unit.OnUnitDied.remove(this);
  // The kind is in the listener's type rather than among its captures: a listener holding the
  // reference alone is stored in place, and every unit's set-up is one listener.
  auto listen = [&]<Death K>() {
    Ref<UnitManager> self(this);
    unit.OnUnitDied.add(
        [self](Unit& u) {
          if (UnitManager* m = self.get()) m->OnDeath(u, K);
        },
        this);
  };
  switch (kind) {
    case Death::Turret: listen.template operator()<Death::Turret>(); break;
    case Death::Enemy: listen.template operator()<Death::Enemy>(); break;
    case Death::Character: listen.template operator()<Death::Character>(); break;
  }
}

void UnitManager::OnDeath(Unit& u, Death kind) {
  switch (kind) {
    case Death::Turret: OnTurretDie(u); break;
    case Death::Enemy:
      if (TakeDeathNow(u, kind)) OnEnemyDie(u);
      break;
    case Death::Character:
      if (TakeDeathNow(u, kind)) OnCharacterDie(u);
      break;
  }
}

bool UnitManager::TakeDeathNow(Unit& u, Death kind) {
  GameController* game = GameController::Instance();
  const GameState state = game ? game->GameState() : GameState::Pregame;
  if (state == GameState::Playing) return true;
  // The unit tells its death only once; a death read during a pause is kept for the moment
  // play resumes, or the last enemy of a battle could never be counted and the battle never won.
  if (state == GameState::Pause) pendingDeaths_.push_back({&u, kind});
  return false;
}

void UnitManager::update() {
  if (pendingDeaths_.empty() && !lossPending_) return;
  GameController* game = GameController::Instance();
  if (!game || game->GameState() != GameState::Playing) return;
  if (lossPending_) {
    lossPending_ = false;
    game->Lose();
    return;  // the battle is over; the field is cleared by the lose screen
  }
  std::vector<PendingDeath> due;
  due.swap(pendingDeaths_);
  for (const PendingDeath& death : due) {
    Unit* u = death.unit.get();
    if (!u) continue;
    const auto& list = death.kind == Death::Enemy ? enemies_ : players_;
    if (std::find(list.begin(), list.end(), u) == list.end()) continue;
    if (death.kind == Death::Enemy)
      OnEnemyDie(*u);
    else
      OnCharacterDie(*u);
  }
}

void UnitManager::OnEnemyDie(Unit& u) {
  ++totalEnemiesDied;
  if (EnergyManager* energy = EnergyManager::Instance()) energy->AddEnergy(u.EnergyToGain);
  BattleHooks& hooks = BattleHooks::of(world());
  try {
    Remove(enemies_, u);
    const glm::vec3 at = u.transform().position();
    BattleHooks::fire(hooks.showEnergyEffect, at, u.EnergyToGain);
    if (FxController* fx = FxController::Instance()) fx->PlayFxDie(at);
    world().system<ObjectPool>().despawn(&u.gameObject());
  } catch (const std::exception& e) {
    log::error("An enemy's death could not be handled: {}", e.what());
    BattleHooks::fire(hooks.notice, std::string(kDeathFailureNotice));
    invoke([this] { Reload(); }, kReloadDelay);
  }
}

void UnitManager::OnCharacterDie(Unit& u) {
  Remove(players_, u);
  if (FxController* fx = FxController::Instance()) fx->PlayFxDie(u.transform().position());
  world().system<ObjectPool>().despawn(&u.gameObject());
}

void UnitManager::OnTurretDie(Unit& u) {
  Remove(players_, u);
  // Enemies of the character family cheer; the Enemy family keeps fighting.
  for (const Ref<Unit>& ref : enemies_)
    if (auto* character = dynamic_cast<Character*>(ref.get())) character->Victory();
  GameController* game = GameController::Instance();
  if (!game) return;
  // The loss of a turret that fell during a pause comes when play resumes; otherwise the
  // battle would go on with no turret and could never be lost.
  if (game->GameState() == GameState::Pause)
    lossPending_ = true;
  else
    game->Lose();
}

void UnitManager::SetCharWinState() {
  for (const Ref<Unit>& ref : players_)
    if (auto* character = dynamic_cast<Character*>(ref.get())) character->Victory();
}

Unit* UnitManager::FindNeareatUnit(const glm::vec3& pos) const {
  if (enemies_.empty()) return nullptr;
  Unit* answer = enemies_.front().get();
  float best = 1000;
  for (const Ref<Unit>& ref : enemies_) {
    Unit* enemy = ref.get();
    if (!enemy) continue;
    const glm::vec3 p = enemy->transform().position();
    const float d = (p.x - pos.x) * (p.x - pos.x) + (p.z - pos.z) * (p.z - pos.z);
    if (d < best) {
      best = d;
      answer = enemy;
    }
  }
  return answer;
}

void UnitManager::ClearEnemyUnit() {
  std::erase_if(pendingDeaths_, [](const PendingDeath& d) { return d.kind == Death::Enemy; });
  try {
    ObjectPool& pool = world().system<ObjectPool>();
    for (const Ref<Unit>& ref : enemies_) {
      Unit* u = ref.get();
      if (!u) continue;
      // Killed without telling: our listener goes with it, so its next life is counted once.
      u->OnUnitDied.remove(this);
      u->ForceDie();
      pool.despawn(&u->gameObject());
    }
    enemies_.clear();
  } catch (const std::exception& e) {
    log::error("The enemies could not be cleared: {}", e.what());
    BattleHooks::fire(BattleHooks::of(world()).notice, std::string(kClearFailureNotice));
    invoke([this] { Reload(); }, kReloadDelay);
  }
}

void UnitManager::ClearPlayerUnit() {
  std::erase_if(pendingDeaths_, [](const PendingDeath& d) { return d.kind != Death::Enemy; });
  lossPending_ = false;
  ObjectPool& pool = world().system<ObjectPool>();
  for (const Ref<Unit>& ref : players_) {
    Unit* u = ref.get();
    if (!u) continue;
    u->OnUnitDied.remove(this);
    u->ForceDie();
    pool.despawn(&u->gameObject());
  }
  players_.clear();
}

void UnitManager::Reload() { world().loadScene("SampleScene"); }

void UnitManager::Remove(std::vector<Ref<Unit>>& list, const Unit& u) {
  auto it = std::find(list.begin(), list.end(), &u);
  if (it != list.end()) list.erase(it);
}

}  // namespace lh
