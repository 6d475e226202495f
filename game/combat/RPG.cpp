/*
 * Flies a grenade at a set speed along a given direction. PreCast has to come before Cast, because
 * Cast scales the direction by the speed stored there.
 */
#include "game/combat/RPG.h"

#include "engine/core/GameObject.h"

#include <glm/geometric.hpp>

namespace lh {

LH_DEFINE_COMPONENT(RPG)

void RPG::awake() { rb = Component::gameObject().getComponent<Rigidbody>(); }

void RPG::PreCast(IDamageable* target, std::shared_ptr<AttackData> atk, int layer, float launchSpeed) {
  Grenade::PreCast(target, std::move(atk), layer, launchSpeed);
  speed = launchSpeed;
}

void RPG::Cast(const glm::vec3& dir) {
  Rigidbody* body = rb.get();
  if (!body) return;
  const float length = glm::length(dir);
  // A direction of almost no length gives a standstill instead of a division by nearly zero.
  body->setVelocity(length < 1e-5f ? glm::vec3(0) : dir / length * speed);
}

void RPG::Explode() {
  Grenade::Explode();
  if (Rigidbody* body = rb.get()) body->setVelocity(body->velocity() / kSpeedKeptDivisor);
}

void RPG::ActiveFx() {
  fxScale_ = kFxScale;
  PlayExplosionFx();
}

}  // namespace lh
