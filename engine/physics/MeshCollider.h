#pragma once
// MeshCollider: fixed triangles, the ground and walls of a map. Mesh colliders never move with
// a body and never pair with one another; the navigation surface builds from them.

#include "engine/physics/Collider.h"
#include "engine/physics/TriangleMesh.h"

#include <memory>
#include <vector>

namespace lh {

// A mesh field is shared by copies of a template; content files cannot give one.
template <>
struct FieldTraits<std::shared_ptr<const TriangleMesh>> {
  using Mesh = std::shared_ptr<const TriangleMesh>;
  static void copy(Mesh& d, const Mesh& s, const CopyContext&) { d = s; }
  static void load(Mesh&, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_null()) ctx.fail("mesh triangles are made by code, not read from content");
  }
  static nlohmann::json save(const Mesh&) { return nullptr; }
};

class MeshCollider : public Collider {
  LH_COMPONENT(MeshCollider, Collider)

 public:
  // The triangles in the object's space; shared between copies of a template.
  std::shared_ptr<const TriangleMesh> mesh;

  void setMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);

  static void describe(FieldTable<MeshCollider>& f);
  ShapeDesc describeShape() const override;
};

}  // namespace lh
