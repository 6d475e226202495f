/*
 * Connects the component to its body in the physics system. Velocity calls reach the physics world
 * only while body_ is valid; before that a velocity waits in pendingVelocity_, while a force is
 * dropped. Enabling hands the component to the system and disabling takes it back out.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace lh {

LH_DEFINE_COMPONENT(Rigidbody)

void Rigidbody::describe(FieldTable<Rigidbody>& f) {
  f.field("mass", &Rigidbody::mass)
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("useGravity", &Rigidbody::useGravity);
}

glm::vec3 Rigidbody::velocity() const {
  if (const PhysicsSystem* p = world().findSystem<PhysicsSystem>(); p && body_.valid())
    return p->physics().velocity(body_);
  return pendingVelocity_;
}

void Rigidbody::setVelocity(const glm::vec3& v) {
  PhysicsSystem* p = world().findSystem<PhysicsSystem>();
  if (p && body_.valid()) {
    p->physics().setVelocity(body_, v);
  } else {
    pendingVelocity_ = v;
  }
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
  PhysicsSystem* p = world().findSystem<PhysicsSystem>();
  if (p && body_.valid()) p->physics().addForce(body_, force, mode);
}

void Rigidbody::onEnable() { world().system<PhysicsSystem>().add(*this); }

void Rigidbody::onDisable() {
  // The lookup may return null, and then there is nothing to be removed from.
  if (PhysicsSystem* p = world().findSystem<PhysicsSystem>()) p->remove(*this);
}

}  // namespace lh
