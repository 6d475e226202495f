/*
 * Passes one-off mesh queries to the NavSystem of the current world; without a world each logs an
 * error and reports failure by its return value.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"

namespace lh {
namespace {

NavSystem* currentNav() {
  World* w = World::current();
  if (!w) {
    log::error("navigation: no world to query");
    return nullptr;
  }
  NavSystem& s = w->system<NavSystem>();
  // Both queries fetch the system here, so this call comes before either reads the mesh.
  s.buildPending();
  return &s;
}

}  // namespace

std::optional<glm::vec3> NavMesh::samplePosition(const glm::vec3& point, float maxDistance) {
  NavSystem* s = currentNav();
  return s ? s->nav().samplePosition(point, maxDistance) : std::nullopt;
}

NavPathStatus NavMesh::calculatePath(const glm::vec3& from, const glm::vec3& to,
                                     std::vector<glm::vec3>& corners) {
  NavSystem* s = currentNav();
  if (!s) {
    // Drops corners left from an earlier call, so Invalid comes with an empty list.
    corners.clear();
    return NavPathStatus::Invalid;
  }
  return s->nav().calculatePath(from, to, corners);
}

}  // namespace lh
