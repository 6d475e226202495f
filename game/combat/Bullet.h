#pragma once
// Bullet: a straight shot that delivers its own hit to the first body of the other side it
// enters, then goes back to the pool. It never carries the "Attack" tag: a body part would
// otherwise apply its hit a second time through its own contact handling.

#include "engine/physics/Rigidbody.h"
#include "game/combat/Projectile.h"
#include "game/units/AttackRoles.h"

namespace lh {

class Bullet : public Projectile, public virtual ISingleTarget, public ITrail {
  LH_COMPONENT(Bullet, Projectile)
 public:
  static constexpr float kTrailDelay = 0.05f;  // game seconds from launch to the trail showing

  Ref<GameObject> trail;  // authored, may be absent
  float speed = 0;        // units per second, set at launch

  static void describe(FieldTable<Bullet>& f) { f.field("trail", &Bullet::trail); }

  void PreCast(IDamageable* target, std::shared_ptr<AttackData> atk, int layer, float speed) override;
  // Flies along `dir` at its speed.
  void Cast(const glm::vec3& dir) override;
  // One critical roll for the hit it is about to deliver.
  void Attack() override { CreateHitInfo(0); }
  CollisionType GetCollisionType() const override { return CollisionType::OneShot; }
  IDamageable* Target() const override;
  void ActiveTrail() override;
  void DisableTrail() override;
  bool hasHit() const { return isHit; }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  TriggerInterest triggerInterest() const override;  // bodies that take hits
  void onTriggerEnter(Collider& other) override;

 private:
  Ref<Rigidbody> rb;
  Ref<Component> target_;  // the aimed body part (an IDamageable)
  bool isHit = false;      // this flight has delivered its hit
};

}  // namespace lh
