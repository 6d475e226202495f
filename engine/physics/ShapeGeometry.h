#pragma once
// ShapeGeometry: a collider's shape placed in world space, and the exact tests between such
// shapes and against rays. A sphere is a capsule whose segment has no length, so spheres and
// capsules share one code path ("rounded segments"). Contact is inclusive: shapes that only
// touch count as overlapping, within kTouchTolerance.

#include "engine/physics/Bounds.h"

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace lh {

class TriangleMesh;

enum class ShapeKind : uint8_t { Sphere, Capsule, Box, Mesh };

struct WorldShape {
  ShapeKind kind = ShapeKind::Sphere;
  glm::vec3 p0{0.0f};    // sphere centre, capsule segment start, box centre
  glm::vec3 p1{0.0f};    // capsule segment end; equals p0 for spheres and boxes
  float radius = 0.0f;   // sphere and capsule radius, world units
  glm::mat3 axes{1.0f};  // box orientation: unit axes as columns
  glm::vec3 half{0.0f};  // box half extents along its axes, world units
  const TriangleMesh* mesh = nullptr;  // world-space triangles for Mesh shapes

  bool rounded() const { return kind == ShapeKind::Sphere || kind == ShapeKind::Capsule; }
};

namespace geom {

// Gap allowed for "touching": rounding in the transforms must not turn contact into a miss.
inline constexpr float kTouchTolerance = 1e-4f;

Bounds boundsOf(const WorldShape& s);
// True when the shapes overlap or touch. Two meshes never test as overlapping.
bool overlap(const WorldShape& a, const WorldShape& b);
// First entry of the ray (origin, unit dir) into the shape within [0, maxT]. A ray that starts
// inside a solid shape does not hit it. `normal` is the outward surface normal at the hit.
bool raycast(const WorldShape& s, const glm::vec3& origin, const glm::vec3& dir, float maxT,
             float& t, glm::vec3& normal);

// Building blocks, exposed for the mesh and for tests.
float segmentSegmentDistance2(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                              const glm::vec3& q2);
glm::vec3 closestPointOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b,
                                 const glm::vec3& c);
float segmentTriangleDistance2(const glm::vec3& p, const glm::vec3& q, const glm::vec3& a,
                               const glm::vec3& b, const glm::vec3& c);
bool roundedSegmentTouchesBox(const glm::vec3& p, const glm::vec3& q, float radius,
                              const WorldShape& box);
bool boxTouchesBox(const WorldShape& a, const WorldShape& b);
bool boxTouchesTriangle(const WorldShape& box, const glm::vec3& a, const glm::vec3& b,
                        const glm::vec3& c);
bool rayTriangle(const glm::vec3& origin, const glm::vec3& dir, float maxT, const glm::vec3& a,
                 const glm::vec3& b, const glm::vec3& c, float& t);

}  // namespace geom
}  // namespace lh
