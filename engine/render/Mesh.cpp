/*
 * Takes over the vertex and index arrays, then works out the bounding box and sphere once, as the
 * arrays never change afterwards.
 */
#include "engine/render/Mesh.h"

#include <atomic>

namespace lh {

Mesh::Mesh(std::string name, std::vector<Vertex> vertices, std::vector<uint32_t> indices)
    : name_(std::move(name)), vertices_(std::move(vertices)), indices_(std::move(indices)) {
  static std::atomic<uint64_t> next{1};
  serial_ = next++;
  // Drops a trailing partial triangle: 8 indices become 6.
  if (indices_.size() % 3) indices_.resize(indices_.size() - indices_.size() % 3);
  // With no vertices the bounds stay at zero.
  if (vertices_.empty()) return;
  min_ = max_ = vertices_[0].position;
  for (const Vertex& v : vertices_) {
    min_ = glm::min(min_, v.position);
    max_ = glm::max(max_, v.position);
  }
  const glm::vec3 c = boundsCentre();
  float r2 = 0;
  for (const Vertex& v : vertices_) {
    const glm::vec3 d = v.position - c;
    r2 = std::max(r2, glm::dot(d, d));
  }
  radius_ = std::sqrt(r2);
}

}  // namespace lh
