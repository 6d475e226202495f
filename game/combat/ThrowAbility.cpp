#include "game/combat/ThrowAbility.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/AttackLookup.h"
#include "game/combat/Projectile.h"
#include "game/units/IAttackableStrategy.h"
#include "game/units/IDamageable.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace lh {

LH_DEFINE_COMPONENT(ThrowAbility)

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kTiny = 1e-5f;
}  // namespace

glm::vec3 ThrowAbility::LaunchVelocity(const glm::vec3& from, const glm::vec3& to, float angleDegrees, float gravityY) {
  const float dx = to.x - from.x, dz = to.z - from.z;
  const float d = std::sqrt(dx * dx + dz * dz);
  const float h = to.y - from.y;
  if (gravityY >= 0) return to - from;  // nothing pulls it down: a straight line, there in one second
  const float g = -gravityY;
  if (d < kTiny) {
    // Straight up just high enough, or let it drop.
    return h > 0 ? glm::vec3(0, std::sqrt(2 * g * h), 0) : glm::vec3(0);
  }
  float tanTheta = std::tan(angleDegrees * kDegToRad);
  // The arc only meets the target while it lies below the launch line; above it, take the
  // angle that reaches it with the least speed, which always lies above the line.
  if (!(d * tanTheta > h + kTiny) || !std::isfinite(tanTheta)) tanTheta = (h + std::sqrt(h * h + d * d)) / d;
  const float v = std::sqrt(d * (d * g) / (2 * (d * tanTheta - h)));  // horizontal speed
  const glm::vec3 dir(dx * v / d, v * tanTheta, dz * v / d);
  const float length = glm::length(dir);
  if (length < kTiny || !std::isfinite(length)) return glm::vec3(0);
  const float cosTheta = 1 / std::sqrt(1 + tanTheta * tanTheta);
  return dir / length * (v / cosTheta);
}

void ThrowAbility::GenerateProjectile() {
  IDamageable* target = Target();
  if (!target) return;
  GameObject* shot = AttackLookup::Template(world(), grenadeTemplate, grenade, "A thrower");
  if (!shot) return;
  const GameObject* hand = pointThrow.get();
  const glm::vec3 from = hand ? hand->transform().position() : Component::transform().position();
  ObjectPool& pool = world().system<ObjectPool>();
  GameObject* copy = pool.spawn(*shot, from, glm::quat(1, 0, 0, 0));
  if (!copy) return;
  if (auto* projectile = copy->getComponent<Projectile>())
    projectile->PreCast(target, AtkData, Component::gameObject().layer(), 0);
  if (auto* body = copy->getComponent<Rigidbody>())
    body->setVelocity(LaunchVelocity(from, target->transform().position(), kThrowAngle, Physics::gravity().y));
  pool.despawn(copy, kShotLife);
  PlaySound(soundType);
}

}  // namespace lh
