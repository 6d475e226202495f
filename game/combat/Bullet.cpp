/*
 * Carries a pooled shot from launch to its one hit. PreCast stores the target and speed, and Cast
 * turns a direction into velocity, so PreCast has to come first. Enabling the object clears the
 * hit flag and schedules the trail. The first contact that passes the checks rolls the damage,
 * applies it and sends the bullet back to the pool.
 */
#include "game/combat/Bullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Tags.h"
#include "engine/physics/Collider.h"
#include "engine/core/World.h"
#include "game/foundation/Constant.h"
#include "game/units/IDamageable.h"
#include "game/units/LookRotation.h"

#include <glm/geometric.hpp>

namespace lh {

LH_DEFINE_COMPONENT(Bullet)

namespace {
// A bullet delivers its hit itself; as an "Attack" collider it would be applied twice.
void untagAttack(Transform& t, bool& changed) {
  if (t.gameObject().compareTag(Constant::ATTACK_TAG)) {
    t.gameObject().setTag("Untagged");
    changed = true;
  }
  for (Transform* child : t.children()) untagAttack(*child, changed);
}
}  // namespace

void Bullet::awake() {
  rb = Component::gameObject().getComponent<Rigidbody>();
  bool changed = false;
  untagAttack(Component::transform(), changed);
  if (changed) log::warn("Bullet {} carried the \"Attack\" tag; it delivers its own hits, so the tag is dropped", Component::gameObject().name());
}

void Bullet::onEnable() {
  // The same object flies many times, so a flag left from its last hit would make it ignore every
  // contact.
  isHit = false;
  invoke([this] { ActiveTrail(); }, kTrailDelay);
}

void Bullet::onDisable() { DisableTrail(); }

IDamageable* Bullet::Target() const { return dynamic_cast<IDamageable*>(target_.get()); }

void Bullet::PreCast(IDamageable* target, std::shared_ptr<AttackData> atk, int layer, float launchSpeed) {
  Projectile::PreCast(target, std::move(atk), layer, launchSpeed);
  // The target is kept as a Component reference and cast back in Target(); a target that is not a
  // Component is stored as none.
  target_ = Ref<Component>(target ? dynamic_cast<Component*>(target) : nullptr);
  speed = launchSpeed;
}

void Bullet::Cast(const glm::vec3& dir) {
  Rigidbody* body = rb.get();
  if (!body) return;
  const float length = glm::length(dir);
  // Dividing by the length makes the speed independent of it: direction (0, 0, 4) at speed 10
  // gives (0, 0, 10). A direction shorter than 1e-5 stops the body instead of dividing by almost
  // zero.
  body->setVelocity(length < 1e-5f ? glm::vec3(0) : dir / length * speed);
}

void Bullet::ActiveTrail() {
  GameObject* t = trail.get();
  if (!t) return;
  t->setActive(true);
  // The trail is turned when it appears, using the velocity the body has by then.
  if (Rigidbody* body = rb.get()) t->transform().setRotation(LookRotation(body->velocity()));
}

void Bullet::DisableTrail() {
  if (GameObject* t = trail.get()) t->setActive(false);
}


TriggerInterest Bullet::triggerInterest() const {
  static const TriggerInterest interest{tagMask({Constant::TAKE_DAMAGE_TAG}), 0};
  return interest;
}

void Bullet::onTriggerEnter(Collider& other) {
  if (isHit) return;
  GameObject& o = other.gameObject();
  if (o.layer() != Constant::OpositeLayer(Component::gameObject().layer())) return;
  if (!o.compareTag(Constant::TAKE_DAMAGE_TAG)) return;
  IDamageable* body = o.getComponent<IDamageable>();
  if (!body) return;
  // The roll has to precede GetHitInfo, because it writes the record read there.
  Attack();
  const std::optional<lh::HitInfo>& hit = GetHitInfo();
  if (!hit) return;  // no statistics: logged by the roll
  // Set before the damage is applied, so a further contact arriving from then on cannot deliver a
  // second hit.
  isHit = true;
  body->TakeDamage(DamageInfo(hit->attackDamage, hit->attackType));
  world().system<ObjectPool>().despawn(&Component::gameObject());
}

}  // namespace lh
