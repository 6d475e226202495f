#pragma once
// UnitManager: the live units of a battle. It keeps one list per side (the turret is one of
// the player's units), sets every placed or spawned unit up for its team, hands out
// avoidance priorities, listens for each unit's death (counting kills and paying their energy
// back, and losing the level when the turret falls), answers the nearest-enemy question and
// clears the field between battles. It holds references only: the units belong to the pool.
// A scene service.

#include "engine/core/TypeInfo.h"
#include "game/foundation/Singleton.h"
#include "game/foundation/Team.h"

#include <glm/vec3.hpp>

#include <vector>

namespace lh {

class Unit;

class UnitManager : public Singleton<UnitManager> {
  LH_COMPONENT(UnitManager, Component)
 public:
  static constexpr const char* kDeathFailureNotice = "Something when wrong, check your internet connection";
  static constexpr const char* kClearFailureNotice = "Something went wrong, check your internet connection";
  static constexpr float kReloadDelay = 2;  // game seconds from a failure to the scene reload

  // Enemies killed in the current battle; reset by the game controller.
  int totalEnemiesDied = 0;

  static void describe(FieldTable<UnitManager>&) {}

  const std::vector<Ref<Unit>>& players() const { return players_; }
  const std::vector<Ref<Unit>>& enemies() const { return enemies_; }

  // Takes a unit just placed or spawned into the battle: its team's layer and list, an
  // avoidance priority for characters and enemies, a new life and its death listener.
  void SetupUnitData(Unit* unit, Team team);
  // The nearest enemy in the ground plane; enemies 1000 squared units away or more never
  // beat the first listed one. nullptr when there is none.
  Unit* FindNeareatUnit(const glm::vec3& pos) const;
  bool IsThereNoEnemies() const { return enemies_.empty(); }
  // Every player character plays its victory.
  void SetCharWinState();
  void ResetPriority() { playerPriority_ = enemyPriority_ = 0; }
  void ClearUnit() {
    ClearEnemyUnit();
    ClearPlayerUnit();
  }
  // Kills every unit of one side without telling its death and returns it to the pool.
  void ClearEnemyUnit();
  void ClearPlayerUnit();

  // Deaths told while paused (and the turret's fall) are handled here once play resumes.
  void update() override;

 private:
  enum class Death { Turret, Enemy, Character };
  struct PendingDeath {
    Ref<Unit> unit;
    Death kind;
  };

  void Listen(Unit& unit, Death kind);
  void OnDeath(Unit& unit, Death kind);
  void OnTurretDie(Unit& u);
  void OnEnemyDie(Unit& u);
  void OnCharacterDie(Unit& u);
  // False when the death was put off (paused) or is ignored (no battle running).
  bool TakeDeathNow(Unit& u, Death kind);
  void Reload();
  static void Remove(std::vector<Ref<Unit>>& list, const Unit& u);

  std::vector<Ref<Unit>> players_;  // in order of setup
  std::vector<Ref<Unit>> enemies_;  // in order of setup
  std::vector<PendingDeath> pendingDeaths_;  // told during a pause, handled when play resumes
  bool lossPending_ = false;                 // the turret fell during a pause
  int playerPriority_ = 0;  // next priority for a player character
  int enemyPriority_ = 0;   // next priority for an enemy
};

}  // namespace lh
