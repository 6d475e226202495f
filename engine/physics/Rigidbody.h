#pragma once
// Rigidbody: makes its object a moving body. The colliders on the object and its children move
// with it; the physics step moves the object (velocity, forces, gravity) unless the body is
// kinematic, in which case only code moves it through its Transform.

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/PhysicsWorld.h"

#include <glm/vec3.hpp>

namespace lh {

class PhysicsSystem;

class Rigidbody : public Component {
  LH_COMPONENT(Rigidbody, Component)

 public:
  float mass = 1.0f;         // kilograms, > 0
  bool isKinematic = false;  // moved by its Transform only; forces and gravity do nothing
  bool useGravity = true;

  static void describe(FieldTable<Rigidbody>& f);

  // Units per second. Set while the body is off, it is kept for when it comes on.
  glm::vec3 velocity() const;
  void setVelocity(const glm::vec3& v);
  // The default mode is a force in newtons spread over the next physics step.
  void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

  BodyId bodyId() const { return body_; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsSystem;

  BodyId body_;
  glm::vec3 pendingVelocity_{0.0f};  // velocity asked for before the body existed
  float syncedMass_ = 1.0f;
  bool syncedKinematic_ = false;
  bool syncedGravity_ = true;
  uint64_t writtenVersion_ = 0;  // transform version after the physics step placed it
};

}  // namespace lh
