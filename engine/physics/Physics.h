#pragma once
// Physics: the game's entry to the physics of the current World: rays, overlaps and the global
// settings (gravity, the layer collision matrix, whether queries report triggers).

#include "engine/physics/PhysicsWorld.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace lh {

class Collider;
class PhysicsSystem;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Transform* transform() const;  // the hit collider's
};

class Physics {
 public:
  static constexpr uint32_t kAllLayers = 0xffffffffu;
  static constexpr int kIgnoreRaycastLayer = 2;
  // What rays meet unless told otherwise: every layer but "ignore raycast".
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
  static constexpr float kUnlimited = PhysicsWorld::kUnlimited;

  // The nearest collider along the ray.
  static bool raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance = kUnlimited, uint32_t layerMask = kDefaultRaycastLayers,
                      TriggerQuery triggers = TriggerQuery::UseGlobal);
  static bool raycast(const glm::vec3& origin, const glm::vec3& direction,
                      float maxDistance = kUnlimited, uint32_t layerMask = kDefaultRaycastLayers,
                      TriggerQuery triggers = TriggerQuery::UseGlobal);
  // Every collider along the ray, nearest first. The filling forms reuse the caller's list.
  static std::vector<RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance = kUnlimited,
                                            uint32_t layerMask = kDefaultRaycastLayers,
                                            TriggerQuery triggers = TriggerQuery::UseGlobal);
  static size_t raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                           std::vector<RaycastHit>& hits, float maxDistance = kUnlimited,
                           uint32_t layerMask = kDefaultRaycastLayers,
                           TriggerQuery triggers = TriggerQuery::UseGlobal);
  // Colliders touching the sphere or box (touching counts).
  static std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius,
                                              uint32_t layerMask = kAllLayers,
                                              TriggerQuery triggers = TriggerQuery::UseGlobal);
  static size_t overlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& found,
                              uint32_t layerMask = kAllLayers,
                              TriggerQuery triggers = TriggerQuery::UseGlobal);
  static std::vector<Collider*> overlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                                           uint32_t layerMask = kAllLayers,
                                           TriggerQuery triggers = TriggerQuery::UseGlobal);
  static size_t overlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                           const glm::quat& rotation, std::vector<Collider*>& found,
                           uint32_t layerMask = kAllLayers,
                           TriggerQuery triggers = TriggerQuery::UseGlobal);

  static bool queriesHitTriggers();
  static void setQueriesHitTriggers(bool hit);
  static void ignoreLayerCollision(int a, int b, bool ignore = true);
  static bool getIgnoreLayerCollision(int a, int b);
  static glm::vec3 gravity();
  static void setGravity(const glm::vec3& g);
  // Hands every collider's current place to the physics world now, for queries that must see
  // objects moved since the last physics step.
  static void syncTransforms();

 private:
  static PhysicsSystem* system();
};

}  // namespace lh
