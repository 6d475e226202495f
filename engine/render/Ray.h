#pragma once
// Ray: a half line from `origin` along the unit vector `direction`.

#include <glm/glm.hpp>

namespace lh {

struct Ray {
  glm::vec3 origin{0};
  glm::vec3 direction{0, 0, 1};  // unit length
  glm::vec3 at(float distance) const { return origin + direction * distance; }
  // Where the ray meets the horizontal plane y = height; false when it never does.
  bool hitHorizontalPlane(float height, glm::vec3* point, float* distance = nullptr) const {
    if (std::abs(direction.y) < 1e-8f) return false;
    const float t = (height - origin.y) / direction.y;
    if (t < 0) return false;
    if (point) *point = at(t);
    if (distance) *distance = t;
    return true;
  }
};

}  // namespace lh
