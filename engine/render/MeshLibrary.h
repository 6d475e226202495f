#pragma once
// MeshLibrary: the procedural meshes by description, built once and shared. Equal
// descriptions give the very same mesh, which is what lets the renderer draw every copy
// of a part in one instanced draw. Each mesh gets a low-segment shadow stand-in.
//
// A description as content writes it:
//   { "shape": "roundedBox", "size": [1, 0.5, 1], "radius": 0.1, "segments": 2 }
// Shapes: box, roundedBox, sphere, capsule, cylinder, cone, torus, ring, disc, quad,
// extrusion (with "outline": [[x, y], ...]). See MeshBuilder for what each field means.

#include "engine/core/TypeInfo.h"
#include "engine/render/Mesh.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lh {

struct MeshDesc {
  std::string shape = "box";
  glm::vec3 size{1, 1, 1};   // full extents, units
  float radius = 0.1f;       // rounding (roundedBox), tube (torus) or band width (ring), units
  int segments = 0;          // 0 = the shape's low-poly default
  int rings = 0;             // sphere, capsule and torus; 0 = default
  float taper = 1;           // cylinder: top scale, 0..1
  std::vector<glm::vec2> outline;  // extrusion only

  std::string key() const;  // equal for descriptions that build the same mesh
  static void describe(FieldTable<MeshDesc>& f);
};

class MeshLibrary {
 public:
  static constexpr int kMaxSteps = 64;  // segments and rings are held at this many
  // The mesh for `desc`; null (and `error` set) for an unknown shape or an outline that
  // makes no polygon.
  std::shared_ptr<const Mesh> get(const MeshDesc& desc, std::string* error = nullptr);
  // The description a library mesh was built from; null for meshes made elsewhere.
  const MeshDesc* descOf(const Mesh& mesh) const;
  static bool knownShape(const std::string& shape);
  size_t size() const { return meshes_.size(); }

  static MeshLibrary& shared();

 private:
  struct Entry {
    MeshDesc desc;
    std::shared_ptr<const Mesh> mesh;
  };
  std::map<std::string, Entry> meshes_;
  std::map<uint64_t, const MeshDesc*> bySerial_;
};

}  // namespace lh
