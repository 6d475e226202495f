/*
 * Turns mesh descriptions into shared meshes, building each on first request and handing out the
 * same one after that. get() looks up the description's text key and on a miss calls build()
 * twice, for the full mesh and for its shadow proxy. The mesh is stored under its key, and its
 * serial leads back to the stored description, which is what descOf() returns. Entries are never
 * removed, so a library mesh lives at least as long as the library.
 */
#include "engine/render/MeshLibrary.h"

#include "engine/render/MeshBuilder.h"

#include <fmt/format.h>

#include <algorithm>

namespace lh {

void MeshDesc::describe(FieldTable<MeshDesc>& f) {
  f.field("shape", &MeshDesc::shape)
      .field("size", &MeshDesc::size)
      .field("radius", &MeshDesc::radius)
      .field("segments", &MeshDesc::segments)
      .field("rings", &MeshDesc::rings)
      .field("taper", &MeshDesc::taper)
      .field("outline", &MeshDesc::outline);
}

std::string MeshDesc::key() const {
  // Lengths are rounded to four decimals, so sizes 1 and 1.00001 both read 1.0000 and share a
  // mesh. Counts go in as written: spheres with segments 0 and 8 build alike but keep separate
  // entries.
  std::string k = fmt::format("{}|{:.4f},{:.4f},{:.4f}|{:.4f}|{}|{}|{:.4f}", shape, size.x, size.y, size.z, radius,
                              segments, rings, taper);
  // Only an extrusion reads the outline, so a stray one on another shape does not split its
  // entries.
  if (shape == "extrusion")
    for (glm::vec2 p : outline) k += fmt::format("|{:.4f},{:.4f}", p.x, p.y);
  return k;
}

bool MeshLibrary::knownShape(const std::string& s) {
  // Keep in step with build(): get() refuses a name found only there, and one found only here
  // would end in the outline error.
  for (const char* name : {"box", "roundedBox", "sphere", "capsule", "cylinder", "cone", "torus", "ring", "disc",
                           "quad", "extrusion"})
    if (s == name) return true;
  return false;
}

namespace {

// Steps around or along a shape: 0 (or less) takes the shape's default; more than
// MeshLibrary::kMaxSteps is held there, so a slip in a description cannot build a mesh of
// millions of triangles (whatever path the description came by).
int orDefault(int v, int d) { return v > 0 ? std::min(v, MeshLibrary::kMaxSteps) : d; }

// Builds the full mesh (proxy = false) or its shadow stand-in (proxy = true).
std::shared_ptr<Mesh> build(const MeshDesc& d, bool proxy) {
  const std::string& s = d.shape;
  if (s == "box") return MeshBuilder::box(d.size);
  if (s == "roundedBox")
    return proxy ? MeshBuilder::box(d.size) : MeshBuilder::roundedBox(d.size, d.radius, orDefault(d.segments, 2));
  if (s == "sphere")
    return proxy ? MeshBuilder::sphere(d.size, 6, 4)
                 : MeshBuilder::sphere(d.size, orDefault(d.segments, 8), orDefault(d.rings, 6));
  if (s == "capsule")
    return proxy ? MeshBuilder::capsule(d.size, 6, 1)
                 : MeshBuilder::capsule(d.size, orDefault(d.segments, 8), orDefault(d.rings, 2));
  if (s == "cylinder") return MeshBuilder::cylinder(d.size, proxy ? 6 : orDefault(d.segments, 10), d.taper);
  if (s == "cone") return MeshBuilder::cone(d.size, proxy ? 6 : orDefault(d.segments, 10));
  if (s == "torus")
    return proxy ? MeshBuilder::torus(d.size, d.radius, 8, 3)
                 : MeshBuilder::torus(d.size, d.radius, orDefault(d.segments, 12), orDefault(d.rings, 4));
  if (s == "ring") return MeshBuilder::ring(d.size, d.radius, orDefault(d.segments, 16));
  if (s == "disc") return MeshBuilder::disc(d.size, orDefault(d.segments, 16));
  if (s == "quad") return MeshBuilder::quad(d.size);
  if (s == "extrusion") return MeshBuilder::extrusion(d.outline, d.size);
  return nullptr;
}

}  // namespace

std::shared_ptr<const Mesh> MeshLibrary::get(const MeshDesc& desc, std::string* error) {
  const std::string key = desc.key();
  if (auto it = meshes_.find(key); it != meshes_.end()) return it->second.mesh;
  if (!knownShape(desc.shape)) {
    if (error) *error = "unknown shape \"" + desc.shape + "\"";
    return nullptr;
  }
  std::shared_ptr<Mesh> mesh = build(desc, false);
  if (!mesh) {
    if (error) *error = "the outline of an extrusion needs at least 3 points around some area";
    return nullptr;
  }
  // Every shape but the flat ones is closed.
  const bool closed = desc.shape != "quad" && desc.shape != "disc" && desc.shape != "ring";
  mesh->setClosed(closed);
  std::shared_ptr<Mesh> proxy = build(desc, true);
  // Kept only when it saves triangles. Box, extrusion and the flat shapes ignore the proxy flag
  // and come out equal, and a cylinder of 4 segments is already coarser than its 6-sided proxy.
  if (proxy && proxy->triangleCount() < mesh->triangleCount()) {
    proxy->setClosed(closed);
    mesh->setShadowProxy(std::move(proxy));
  }
  Entry& e = meshes_[key];
  e.desc = desc;
  e.mesh = mesh;
  // This pointer stays valid because std::map never moves its nodes; a container that relocates
  // elements would leave it dangling.
  bySerial_[mesh->serial()] = &e.desc;
  return e.mesh;
}

const MeshDesc* MeshLibrary::descOf(const Mesh& mesh) const {
  auto it = bySerial_.find(mesh.serial());
  return it == bySerial_.end() ? nullptr : it->second;
}

MeshLibrary& MeshLibrary::shared() {
  static MeshLibrary library;
  return library;
}

}  // namespace lh
