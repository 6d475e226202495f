#pragma once
// HitInfo: the strike an attack is dealing right now. An attack holds one only between the
// start and the end of a strike; body parts read it when its collider touches them.

#include "game/units/AttackType.h"

namespace lh {

struct HitInfo {
  float attackDamage = 0;        // damage this strike deals to each body it reaches, >= 0
  float timeAttackInterval = 0;  // seconds between repeated hits of a continuous attack (clamped to 0.1..10 when used)
  AttackType attackType = AttackType::Normal;

  HitInfo() = default;
  HitInfo(float damage, AttackType type, float timeAttack)
      : attackDamage(damage), timeAttackInterval(timeAttack), attackType(type) {}

  friend bool operator==(const HitInfo&, const HitInfo&) = default;
};

}  // namespace lh
