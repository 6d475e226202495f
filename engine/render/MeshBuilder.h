#pragma once
// MeshBuilder: the procedural shapes every model is made of. All shapes are centred on the
// origin (the cone and the frustum too: half their height below, half above) with +Y up,
// and take their full extents in `size` (x width, y height, z depth). Segment counts set
// how round a shape looks; the defaults are low-poly, since the frame's triangle budget is
// what a software renderer pays for.

#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace lh {

class MeshBuilder {
 public:
  // 12 triangles, flat faces.
  static std::shared_ptr<Mesh> box(glm::vec3 size);
  // A box with its edges and corners rounded by `radius` (clamped to half the smallest
  // extent); `segments` (>= 1) steps per quarter circle. Triangles: 12 + 24s + 8s².
  static std::shared_ptr<Mesh> roundedBox(glm::vec3 size, float radius, int segments = 2);
  // An ellipsoid with `segments` (>= 3) around and `rings` (>= 2) from pole to pole.
  static std::shared_ptr<Mesh> sphere(glm::vec3 size, int segments = 8, int rings = 6);
  // Along Y: size.x and size.z the diameters, size.y the full height (caps included);
  // `rings` (>= 1) per cap.
  static std::shared_ptr<Mesh> capsule(glm::vec3 size, int segments = 8, int rings = 2);
  // Along Y; `taper` scales the top cap (1 = a cylinder, 0 = a cone, between = a frustum).
  static std::shared_ptr<Mesh> cylinder(glm::vec3 size, int segments = 10, float taper = 1.0f);
  static std::shared_ptr<Mesh> cone(glm::vec3 size, int segments = 10);
  // A ring around the Y axis: size.x (and size.z) the outer diameter, `tube` the radius
  // of its cross-section; `segments` around, `rings` around the tube.
  static std::shared_ptr<Mesh> torus(glm::vec3 size, float tube, int segments = 12, int rings = 4);
  // A flat annulus facing +Y: size.x (z) the outer diameter, `band` its width.
  static std::shared_ptr<Mesh> ring(glm::vec3 size, float band, int segments = 16);
  // A flat disc facing +Y.
  static std::shared_ptr<Mesh> disc(glm::vec3 size, int segments = 16);
  // A flat rectangle facing +Y (size.x by size.z).
  static std::shared_ptr<Mesh> quad(glm::vec3 size);
  // A prism: the outline (x, y points, either winding, may be concave, no self crossings)
  // scaled by size.x and size.y, extruded along Z over size.z. Null when the outline has
  // fewer than 3 points or no area.
  static std::shared_ptr<Mesh> extrusion(const std::vector<glm::vec2>& outline, glm::vec3 size);

  // Indices of a triangulation of a simple polygon (ear clipping), counter-clockwise.
  static std::vector<uint32_t> triangulate(const std::vector<glm::vec2>& polygon);
};

}  // namespace lh
