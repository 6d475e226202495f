#pragma once
// UnitHooks: what units and kits ask of the battle around them (the live enemy list, the
// level's direction, the placement controller, the camera), which lives in libraries built on
// top of this one. The battle's services wire these when they come alive; one left empty
// answers nothing, so a test wires only what it needs. Main thread only.

#include "game/foundation/UnitType.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <optional>

namespace lh {

class Unit;

struct UnitHooks {
  // A ray into the world, for the camera's view.
  struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
  };

  // The unit manager's nearest enemy to a point (ground plane; see UnitManager).
  std::function<Unit*(const glm::vec3& position)> findNearestEnemy;
  // The current level's forward direction (not normalised); nothing without a level.
  std::function<std::optional<glm::vec3>()> levelDirection;
  // The placement controller's direct placement: no energy charged, the player's own level of
  // that kind, the spawn sound, set up by the unit manager. nullptr when nothing was placed.
  std::function<Unit*(UnitType kind, const glm::vec3& position, const glm::quat& rotation)> placeUnit;
  // The main camera's ray through the middle of the screen; nothing without a camera.
  std::function<std::optional<Ray>()> viewCentreRay;

  static UnitHooks& shared();
};

}  // namespace lh
