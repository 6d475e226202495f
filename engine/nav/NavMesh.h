#pragma once
// NavMesh: the game's entry to the navigation mesh of the current World.

#include "engine/nav/NavWorld.h"

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace lh {

class NavMesh {
 public:
  // The nearest mesh point within `maxDistance` of `point`, if any.
  static std::optional<glm::vec3> samplePosition(const glm::vec3& point, float maxDistance);
  // The corner points of the shortest walk from `from` towards `to`.
  static NavPathStatus calculatePath(const glm::vec3& from, const glm::vec3& to,
                                     std::vector<glm::vec3>& corners);
};

}  // namespace lh
