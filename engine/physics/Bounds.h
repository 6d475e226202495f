#pragma once
// Bounds: an axis-aligned box in world space, kept as its two corners. Colliders report
// their world extent as one; the physics layer uses them for its broad tests.

#include <glm/vec3.hpp>
#include <glm/common.hpp>

namespace lh {

struct Bounds {
  glm::vec3 min{0.0f};  // lowest corner, world units
  glm::vec3 max{0.0f};  // highest corner, world units; max >= min on every axis

  static Bounds fromCenterExtents(const glm::vec3& center, const glm::vec3& extents) {
    return {center - extents, center + extents};
  }

  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }  // half the size
  glm::vec3 size() const { return max - min; }

  // Boxes that only touch count as intersecting.
  bool intersects(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
           min.z <= o.max.z && max.z >= o.min.z;
  }
  bool contains(const glm::vec3& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
           p.z <= max.z;
  }
  void encapsulate(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void encapsulate(const Bounds& o) {
    min = glm::min(min, o.min);
    max = glm::max(max, o.max);
  }
  Bounds expanded(float margin) const { return {min - glm::vec3(margin), max + glm::vec3(margin)}; }
};

}  // namespace lh
