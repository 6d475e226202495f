#pragma once
// UnitHooks: what units and kits ask of the battle around them (the live enemy list, the
// level's direction, the placement controller), which lives in the library built on top of
// this one. Each world keeps its own table, set by the game session's wiring; one left empty
// answers nothing. Main thread only.

#include "engine/core/World.h"
#include "game/foundation/UnitType.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lh {

class Unit;

struct UnitHooks : WorldSystem {
  // The unit manager's nearest enemy to a point (ground plane; see UnitManager).
  std::function<Unit*(const glm::vec3& position)> findNearestEnemy;
  // The current level's forward direction (not normalised); nothing without a level.
  std::function<std::optional<glm::vec3>()> levelDirection;
  // The placement controller's direct placement: no energy charged, the player's own level of
  // that kind, the spawn sound, set up by the unit manager. nullptr when nothing was placed.
  std::function<Unit*(UnitType kind, const glm::vec3& position, const glm::quat& rotation)> placeUnit;

  static UnitHooks& of(World& world) { return world.system<UnitHooks>(); }
  // The names of the connections left unset (the session's wiring test lists them).
  std::vector<std::string> unset() const;
};

}  // namespace lh
