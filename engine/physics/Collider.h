#pragma once
// Collider: a collision shape on a scene object, placed by the object's Transform. Solid
// colliders block rays and carry rigid bodies; trigger colliders report the colliders that
// enter and leave them (onTriggerEnter / onTriggerExit on every component of both objects).
// The shape kinds are SphereCollider, CapsuleCollider, BoxCollider and MeshCollider.

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/PhysicsWorld.h"

#include <glm/vec3.hpp>

namespace lh {

class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
  LH_COMPONENT(Collider, Component)

 public:
  bool isTrigger = false;   // reports contacts and pushes nothing
  glm::vec3 center{0.0f};   // offset of the shape in the object's space

  static void describe(FieldTable<Collider>& f);

  // The world-space box around the shape where it stands now.
  Bounds bounds() const;
  // The body that carries it (a Rigidbody on its object or an ancestor), if any.
  Rigidbody* attachedRigidbody() const;
  // The shape as the physics world knows it; invalid while the collider is not enabled.
  ShapeId shapeId() const { return shape_; }

  // The shape in the object's space, as it stands in the fields now.
  virtual ShapeDesc describeShape() const = 0;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class PhysicsSystem;
  friend class Rigidbody;

  ShapeId shape_;
  ShapeDesc synced_;         // the fields last handed to the physics world
  uint64_t syncedVersion_ = 0;  // transform version last handed over
  Ref<Rigidbody> body_;
  TriggerInterest interest_;         // of the components on its object, when last asked
  size_t interestComponents_ = ~size_t{0};  // how many components there were then
};

}  // namespace lh
