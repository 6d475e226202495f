#pragma once
// The rotation that faces a direction with a given up (+Z forward, as Transform has it), and
// the turn units make towards a target each frame.

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cmath>

namespace lh {

// Identity when the direction is (almost) zero.
inline glm::quat LookRotation(const glm::vec3& direction, const glm::vec3& up = {0, 1, 0}) {
  if (glm::dot(direction, direction) < 1e-12f) return glm::quat(1, 0, 0, 0);
  const glm::vec3 f = glm::normalize(direction);
  glm::vec3 u = up;
  if (std::abs(glm::dot(f, glm::normalize(u))) > 0.9999f) u = glm::vec3(0, 0, 1);
  return glm::quatLookAtLH(f, u);
}

}  // namespace lh
