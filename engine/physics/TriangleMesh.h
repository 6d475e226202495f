#pragma once
// TriangleMesh: a fixed soup of triangles (the ground, walls, props of a map) with a flat grid
// over x and z that finds the few triangles near a shape or along a ray. Mesh colliders hold
// one in their own space and the physics world keeps a world-space copy of it.

#include "engine/physics/Bounds.h"
#include "engine/physics/ShapeGeometry.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace lh {

class TriangleMesh {
 public:
  TriangleMesh() = default;
  // Triangles are index triples into `vertices`; triples naming a missing vertex are dropped
  // with a warning.
  TriangleMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);

  // A copy carried by the transform `m` (position, rotation, scale).
  TriangleMesh transformed(const glm::mat4& m) const;

  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  size_t triangleCount() const { return indices_.size() / 3; }
  bool empty() const { return indices_.empty(); }
  const Bounds& bounds() const { return bounds_; }

  // True when the (non-mesh) shape touches any triangle.
  bool touches(const WorldShape& shape) const;
  // Nearest triangle the ray (unit dir) meets within maxT; both faces count.
  bool raycast(const glm::vec3& origin, const glm::vec3& dir, float maxT, float& t,
               glm::vec3& normal) const;

 private:
  void buildGrid();
  int cellX(float x) const;
  int cellZ(float z) const;

  std::vector<glm::vec3> vertices_;
  std::vector<uint32_t> indices_;
  Bounds bounds_;
  // Grid over x and z; a triangle is listed in every cell its box covers.
  float gridX_ = 0, gridZ_ = 0, cellSize_ = 1;
  int nx_ = 0, nz_ = 0;
  std::vector<uint32_t> cellStart_;  // nx*nz + 1 offsets into cellTriangles_
  std::vector<uint32_t> cellTriangles_;
  // Marks of the last search that visited each triangle (a triangle sits in several cells).
  mutable std::vector<uint32_t> visitMark_;
  mutable uint32_t visitCounter_ = 0;
};

}  // namespace lh
