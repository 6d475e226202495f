/*
 * Turns a list of triangles into a shared mesh and passes it, with the collider's center and
 * trigger flag, to the physics side as a shape description.
 */
#include "engine/physics/MeshCollider.h"

namespace lh {

LH_DEFINE_COMPONENT(MeshCollider)

void MeshCollider::setMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
  mesh = std::make_shared<TriangleMesh>(std::move(vertices), std::move(indices));
}

void MeshCollider::describe(FieldTable<MeshCollider>& f) { f.field("mesh", &MeshCollider::mesh); }

ShapeDesc MeshCollider::describeShape() const {
  ShapeDesc d;
  d.kind = ShapeKind::Mesh;
  d.mesh = mesh;
  d.center = center;
  d.isTrigger = isTrigger;
  return d;
}

}  // namespace lh
