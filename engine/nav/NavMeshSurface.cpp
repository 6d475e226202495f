/*
 * Gathers world-space triangles from the colliders below an object and turns them into a
 * navigation mesh. buildNavMesh runs collectGeometry, feeds the result to a fresh NavSurface and
 * passes it to NavSystem, which puts the agents on it. Enabling only queues a build; NavSystem
 * later calls back into buildNavMesh. Disabling withdraws both the queued build and the installed
 * mesh.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

namespace lh {
namespace {

// Twelve triangles of a box given by its eight corners (bit 0 = +x, bit 1 = +y, bit 2 = +z).
void addBox(const glm::vec3 (&c)[8], std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices) {
  // Face numbers are relative to this box, so they are shifted by the vertices already present:
  // for a second box base is 8 and {0, 2, 1} becomes {8, 10, 9}.
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), std::begin(c), std::end(c));
  // Each triangle is wound so that its normal points out of the box. Keep that when editing:
  // Recast judges slope by the normal, and a top face wound the other way would not count as
  // ground.
  static const uint32_t faces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6},   // -z, +z
                                        {0, 1, 4}, {1, 5, 4}, {2, 6, 3}, {3, 6, 7},   // -y, +y
                                        {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};  // -x, +x
  for (const auto& f : faces) indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2]});
}

}  // namespace

LH_DEFINE_COMPONENT(NavMeshSurface)

void NavMeshSurface::describe(FieldTable<NavMeshSurface>& f) {
  f.field("agentRadius", &NavMeshSurface::agentRadius)
      .field("agentHeight", &NavMeshSurface::agentHeight)
      .field("maxClimb", &NavMeshSurface::maxClimb)
      .field("maxSlope", &NavMeshSurface::maxSlope)
      .field("cellSize", &NavMeshSurface::cellSize)
      .field("cellHeight", &NavMeshSurface::cellHeight)
      .field("layerMask", &NavMeshSurface::layerMask)
      .field("buildOnEnable", &NavMeshSurface::buildOnEnable);
}

// Appends to both lists without clearing them, so the caller passes empty ones for a fresh build.
// Indices always refer to positions in the whole vertex list.
void NavMeshSurface::collectGeometry(std::vector<glm::vec3>& vertices,
                                     std::vector<uint32_t>& indices) const {
  std::vector<Collider*> colliders;
  gameObject().getComponentsInChildren(colliders);
  for (const Collider* c : colliders) {
    if (!c->enabled() || c->isTrigger) continue;
    // One bit per layer, so layer 3 is tested with mask 8. The layer number has to stay below 32
    // for the shift to be defined.
    if ((layerMask & (1u << c->gameObject().layer())) == 0) continue;
    // A kinematic body still counts as ground; only a body that is not kinematic excludes its
    // collider.
    if (const Rigidbody* rb = c->gameObject().getComponentInParent<Rigidbody>(); rb && !rb->isKinematic)
      continue;  // it moves: not ground
    if (c->gameObject().getComponentInParent<NavMeshAgent>()) continue;  // a walker, not the map
    const glm::mat4& m = c->transform().localToWorld();
    if (const auto* mc = dynamic_cast<const MeshCollider*>(c)) {
      if (!mc->mesh) continue;
      const uint32_t base = static_cast<uint32_t>(vertices.size());
      for (const glm::vec3& v : mc->mesh->vertices()) vertices.push_back(glm::vec3(m * glm::vec4(v + mc->center, 1.0f)));
      for (uint32_t i : mc->mesh->indices()) indices.push_back(base + i);
      continue;
    }
    glm::vec3 corners[8];
    // A box is transformed corner by corner and so keeps its rotation. Bit order must match
    // addBox: corner 5 (binary 101) is +x, -y, +z.
    if (const auto* box = dynamic_cast<const BoxCollider*>(c)) {
      const glm::vec3 h = box->size * 0.5f;
      for (int i = 0; i < 8; ++i) {
        const glm::vec3 local = box->center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        corners[i] = glm::vec3(m * glm::vec4(local, 1.0f));
      }
    } else {
      const Bounds b = c->bounds();  // round shapes block what their box blocks
      for (int i = 0; i < 8; ++i)
        corners[i] = {(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z};
    }
    addBox(corners, vertices, indices);
  }
}

// A failed build returns before surface_ is touched, so the previous mesh stays in use.
bool NavMeshSurface::buildNavMesh() {
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;
  collectGeometry(vertices, indices);
  // Only these six values come from the component; region, edge and detail settings keep the
  // defaults of NavBuildSettings.
  NavBuildSettings s;
  s.agentRadius = agentRadius;
  s.agentHeight = agentHeight;
  s.maxClimb = maxClimb;
  s.maxSlope = maxSlope;
  s.cellSize = cellSize;
  s.cellHeight = cellHeight;
  // A new object for each build, not a rebuild in place: NavWorld shares the old one and its query
  // points into that mesh until install swaps it.
  auto built = std::make_shared<NavSurface>();
  if (!built->build(vertices, indices, s)) {
    log::warn("navigation: \"{}\" has no walkable ground ({} triangles)", gameObject().name(), indices.size() / 3);
    return false;
  }
  log::debug("navigation: \"{}\" built {} polygons in {:.1f} ms", gameObject().name(), built->polygonCount(),
             built->buildMilliseconds());
  surface_ = built;
  world().system<NavSystem>().install(*this, surface_);
  return true;
}

// Queued rather than built here, so that colliders enabled after this component can still be
// included.
void NavMeshSurface::onEnable() {
  if (buildOnEnable) world().system<NavSystem>().requestBuild(*this);
}

void NavMeshSurface::onDisable() {
  if (NavSystem* s = world().findSystem<NavSystem>()) s->surfaceGone(*this);
}

}  // namespace lh
