/*
 * Finds the PhysicsSystem of the current World for each call, forwards to it or to its
 * PhysicsWorld, and turns the shape ids that come back into colliders. Without a current World a
 * call logs an error and gives an empty or default answer. The list queries fill static scratch
 * lists that the next call overwrites, so no reference to them may be kept. Queries see the poses
 * last handed over; call syncTransforms first when objects have moved since.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace lh {
namespace {

// Per-query scratch; queries run on the main thread only.
std::vector<ShapeHit>& shapeHits() {
  // Static so that its capacity survives from call to call and repeated queries need not allocate
  // anew.
  static std::vector<ShapeHit> hits;
  return hits;
}
std::vector<ShapeId>& shapeIds() {
  static std::vector<ShapeId> ids;
  return ids;
}

}  // namespace

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

// Looked up afresh on each call, so a change of the current World takes effect at once. Each
// caller has to handle nullptr.
PhysicsSystem* Physics::system() {
  World* w = World::current();
  if (!w) {
    log::error("physics: no world to query");
    return nullptr;
  }
  return &w->system<PhysicsSystem>();
}

bool Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance, uint32_t layerMask, TriggerQuery triggers) {
  PhysicsSystem* s = system();
  if (!s) return false;
  ShapeHit h;
  if (!s->physics().raycast(origin, direction, maxDistance, layerMask, h, triggers)) return false;
  hit = {s->colliderOf(h.shape), h.point, h.normal, h.distance};
  // A shape with no collider behind it counts as a miss, although hit has been written by then. On
  // the earlier false returns hit keeps what the caller had in it.
  return hit.collider != nullptr;
}

bool Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      uint32_t layerMask, TriggerQuery triggers) {
  RaycastHit hit;
  return raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

size_t Physics::raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                           std::vector<RaycastHit>& hits, float maxDistance, uint32_t layerMask,
                           TriggerQuery triggers) {
  // Cleared before the world is looked up, so a caller that reuses its list does not read old hits
  // when the query cannot run.
  hits.clear();
  PhysicsSystem* s = system();
  if (!s) return 0;
  std::vector<ShapeHit>& found = shapeHits();
  s->physics().raycastAll(origin, direction, maxDistance, layerMask, found, triggers);
  // The shapes arrive sorted by distance, and skipping those without a collider keeps that order.
  for (const ShapeHit& h : found)
    if (Collider* c = s->colliderOf(h.shape)) hits.push_back({c, h.point, h.normal, h.distance});
  return hits.size();
}

std::vector<RaycastHit> Physics::raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, uint32_t layerMask,
                                            TriggerQuery triggers) {
  std::vector<RaycastHit> hits;
  raycastAll(origin, direction, hits, maxDistance, layerMask, triggers);
  return hits;
}

size_t Physics::overlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& found,
                              uint32_t layerMask, TriggerQuery triggers) {
  found.clear();
  PhysicsSystem* s = system();
  if (!s) return 0;
  // The sphere and box queries share this list; each is done with it before it returns.
  std::vector<ShapeId>& ids = shapeIds();
  s->physics().overlapSphere(center, radius, layerMask, ids, triggers);
  for (ShapeId id : ids)
    if (Collider* c = s->colliderOf(id)) found.push_back(c);
  return found.size();
}

std::vector<Collider*> Physics::overlapSphere(const glm::vec3& center, float radius,
                                              uint32_t layerMask, TriggerQuery triggers) {
  std::vector<Collider*> found;
  overlapSphere(center, radius, found, layerMask, triggers);
  return found;
}

size_t Physics::overlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                           const glm::quat& rotation, std::vector<Collider*>& found,
                           uint32_t layerMask, TriggerQuery triggers) {
  found.clear();
  PhysicsSystem* s = system();
  if (!s) return 0;
  std::vector<ShapeId>& ids = shapeIds();
  s->physics().overlapBox(center, halfExtents, rotation, layerMask, ids, triggers);
  for (ShapeId id : ids)
    if (Collider* c = s->colliderOf(id)) found.push_back(c);
  return found.size();
}

std::vector<Collider*> Physics::overlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& rotation, uint32_t layerMask,
                                           TriggerQuery triggers) {
  std::vector<Collider*> found;
  overlapBox(center, halfExtents, rotation, found, layerMask, triggers);
  return found;
}

bool Physics::queriesHitTriggers() {
  PhysicsSystem* s = system();
  // With no world the getter answers true, while the setter changes nothing.
  return s ? s->physics().queriesHitTriggers : true;
}
void Physics::setQueriesHitTriggers(bool hit) {
  if (PhysicsSystem* s = system()) s->physics().queriesHitTriggers = hit;
}
void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
  if (PhysicsSystem* s = system()) s->physics().ignoreLayerCollision(a, b, ignore);
}
bool Physics::getIgnoreLayerCollision(int a, int b) {
  PhysicsSystem* s = system();
  // Layers outside 0 to 31 read as ignored, whereas ignoreLayerCollision checks for them. With no
  // world no pair counts as ignored.
  return s ? s->physics().layersIgnored(a, b) : false;
}
glm::vec3 Physics::gravity() {
  PhysicsSystem* s = system();
  return s ? s->physics().gravity : glm::vec3(0, -9.81f, 0);
}
void Physics::setGravity(const glm::vec3& g) {
  if (PhysicsSystem* s = system()) s->physics().gravity = g;
}
void Physics::syncTransforms() {
  if (PhysicsSystem* s = system()) s->syncTransforms();
}

}  // namespace lh
