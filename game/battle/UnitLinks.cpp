/*
 * Sets three UnitHooks functions that pass a unit's question to the battle object able to answer
 * it, and give null or no value when that object is absent.
 */
#include "game/battle/UnitLinks.h"

#include "engine/core/World.h"
#include "game/battle/Level.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Map.h"
#include "game/battle/SpawnUnitController.h"
#include "game/battle/UnitManager.h"
#include "game/units/UnitHooks.h"

namespace lh {

void connectUnitsToBattle(World& world) {
  // The functions keep this address after the call ends, so the world must outlive their use.
  World* w = &world;
  UnitHooks& units = UnitHooks::of(world);
  units.findNearestEnemy = [w](const glm::vec3& at) -> Unit* {
    UnitManager* m = w->findObjectOfType<UnitManager>();
    return m ? m->FindNeareatUnit(at) : nullptr;
  };
  units.levelDirection = [w]() -> std::optional<glm::vec3> {
    LevelManager* levels = w->findObjectOfType<LevelManager>();
    // Without a current level the answer is no direction at all, rather than a made-up one.
    if (!levels || !levels->map() || !levels->map()->curLv) return std::nullopt;
    return levels->curLvDirection();
  };
  units.placeUnit = [w](UnitType kind, const glm::vec3& at, const glm::quat& facing) -> Unit* {
    SpawnUnitController* spawner = w->findObjectOfType<SpawnUnitController>();
    return spawner ? spawner->SpawnPlayerUnit(kind, at, facing) : nullptr;
  };
}

}  // namespace lh
