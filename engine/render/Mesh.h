#pragma once
// Mesh: a triangle mesh held in memory: vertices with position, normal and texture
// coordinate, and triangle indices. Meshes are shared (one mesh drawn by many renderers)
// and never change once built; the renderer keeps the GPU copy. Front faces wind
// counter-clockwise seen from outside (normals point out).

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lh {

struct Vertex {
  glm::vec3 position{0};
  glm::vec3 normal{0, 1, 0};
  glm::vec2 uv{0};
};

class Mesh {
 public:
  Mesh(std::string name, std::vector<Vertex> vertices, std::vector<uint32_t> indices);

  const std::string& name() const { return name_; }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  size_t triangleCount() const { return indices_.size() / 3; }

  // Local bounds: the box and a sphere around the box's centre that holds every vertex.
  const glm::vec3& boundsMin() const { return min_; }
  const glm::vec3& boundsMax() const { return max_; }
  glm::vec3 boundsCentre() const { return (min_ + max_) * 0.5f; }
  float boundsRadius() const { return radius_; }

  // The cheaper stand-in drawn into the shadow map (fewer segments, same outline); the
  // mesh itself when none was made.
  const Mesh& shadowProxy() const { return proxy_ ? *proxy_ : *this; }
  void setShadowProxy(std::shared_ptr<const Mesh> proxy) { proxy_ = std::move(proxy); }

  // Closed: a surface with no open edge, so from any side only its front faces show and its
  // back faces can be left out of the shadow pass too. Open meshes (a quad, a disc) are not.
  bool closed() const { return closed_; }
  void setClosed(bool closed) { closed_ = closed; }

  // Unique for the life of the process, so GPU copies can be keyed by it.
  uint64_t serial() const { return serial_; }

 private:
  std::string name_;
  std::vector<Vertex> vertices_;
  std::vector<uint32_t> indices_;
  glm::vec3 min_{0};
  glm::vec3 max_{0};
  float radius_ = 0;
  std::shared_ptr<const Mesh> proxy_;
  bool closed_ = false;
  uint64_t serial_ = 0;
};

}  // namespace lh
