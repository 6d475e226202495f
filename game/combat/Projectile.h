#pragma once
// Projectile: a pooled shot in flight (bullet, grenade, rocket, fuel bomb). Its launcher hands
// it a target, its statistics and its team's layer before launching it, so that it only reacts
// to bodies of the other side; it goes back to the pool when it has done its work or on a timer.

#include "game/combat/AttackBase.h"

#include <glm/vec3.hpp>

namespace lh {

class Projectile : public AttackBase {
  LH_COMPONENT(Projectile, AttackBase)
 public:
  static void describe(FieldTable<Projectile>&) {}

  // A fresh copy: `layer` on its object and every descendant, `atk` as its statistics.
  virtual void PreCast(IDamageable* target, std::shared_ptr<AttackData> atk, int layer, float speed);
  virtual void Cast(const glm::vec3& /*dir*/) {}
  // Back to the pool after `delayTime` game seconds (unless it went back earlier).
  virtual void Dispel(float delayTime);

  // Launched projectiles are never asked and strike on their own.
  bool IsAttackable(IDamageable*) override { return false; }
  void Attack() override {}
};

}  // namespace lh
