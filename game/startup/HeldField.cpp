/*
 * Fills the battle with pooled copies of the registered unit kinds until a target count is
 * reached, and can hold the turret up or put the other units away. The level, its portal and its
 * turret are looked up afresh on each call, so no state is kept between calls. topUp does nothing
 * when one of them is absent, which makes it harmless before a level exists.
 */
#include "game/startup/HeldField.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/battle/Level.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Map.h"
#include "game/battle/Portal.h"
#include "game/battle/UnitManager.h"
#include "game/units/Turret.h"
#include "game/units/Unit.h"
#include "game/units/UnitRegistry.h"

#include <glm/geometric.hpp>

#include <vector>

namespace lh {

namespace {

Level* currentLevel() {
  LevelManager* levels = LevelManager::Instance();
  return levels && levels->map() ? levels->map()->curLv.get() : nullptr;
}

}  // namespace

int HeldField::liveUnits(World& world) { return static_cast<int>(world.countObjectsOfType<Unit>()); }

void HeldField::topUp(World& world, int live, int target) {
  Level* level = currentLevel();
  UnitRegistry* registry = UnitRegistry::Instance();
  UnitManager* manager = UnitManager::Instance();
  if (!level || !registry || !manager || live >= target) return;
  Portal* gate = level->portal ? level->portal.get() : (level->portals.empty() ? nullptr : level->portals.front().get());
  // The two ends of the lane are both needed: the portal is fraction 0 of the way and the turret
  // fraction 1.
  Turret* turret = level->curTurret.get();
  if (!gate || !turret) return;
  const glm::vec3 from = gate->transform().position();
  const glm::vec3 to = turret->transform().position();
  glm::vec3 along = to - from;
  along.y = 0;
  // Turning (x, z) into (-z, x) gives a level vector at right angles to the lane. The length test
  // keeps a portal straight above or below the turret from normalizing a zero vector.
  const glm::vec3 side = glm::length(along) > 0 ? glm::normalize(glm::vec3(-along.z, 0, along.x)) : glm::vec3(1, 0, 0);
  std::vector<Unit*> enemies, players;
  for (auto& [kind, unit] : registry->EnemyUnits)
    if (unit) enemies.push_back(unit.get());
  for (auto& [kind, unit] : registry->PlayerUnits)
    if (unit) players.push_back(unit.get());
  ObjectPool& pool = world.system<ObjectPool>();
  for (int i = live; i < target; ++i) {
    // Even counts make enemies and odd ones players, unless one list is empty and the other takes
    // every turn. From live 3 to target 6, i = 3 and 5 are players and i = 4 is an enemy.
    const bool enemy = (i % 2 == 0 || players.empty()) && !enemies.empty();
    const std::vector<Unit*>& kinds = enemy ? enemies : players;
    if (kinds.empty()) return;
    // Halving i walks each side through its own kinds in turn: enemies at i = 0, 2, 4 take kinds
    // 0, 1, 2, wrapping at the end of the list.
    Unit* tmpl = kinds[static_cast<size_t>(i / 2) % kinds.size()];
    const float t = enemy ? Random::range(0.1f, 0.55f) : Random::range(0.45f, 0.9f);
    // `along` keeps its full length, so t is a share of the distance: on a lane 20 long, enemies
    // land 2 to 11 units from the portal and players 9 to 18.
    const glm::vec3 at = from + along * t + side * Random::range(-3.5f, 3.5f);
    GameObject* copy = pool.spawn(tmpl->gameObject(), at, Level::LookRotation(enemy ? along : -along));
    if (Unit* unit = copy ? copy->getComponent<Unit>() : nullptr)
      manager->SetupUnitData(unit, enemy ? Team::ENEMY : Team::PLAYER);
  }
}

void HeldField::holdTurret() {
  if (Level* level = currentLevel())
    if (Turret* turret = level->curTurret.get()) turret->setCurrentHealth(1e9f);
}

void HeldField::clear(World& world) {
  // A turret is itself a Unit, so the cast is what spares it. The others are switched off, not
  // destroyed.
  for (Unit* unit : world.findObjectsOfType<Unit>())
    if (!dynamic_cast<Turret*>(unit)) unit->gameObject().setActive(false);
}

}  // namespace lh
