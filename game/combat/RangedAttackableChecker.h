#pragma once
// RangedAttackableChecker: the reach of a unit that shoots: a ray towards the target, as long
// as the unit's range, against the layers that can stop a shot. The target is in reach when
// the first thing the ray meets is on the target's side (any body of that side counts; a wall
// in front blocks the shot).

#include "engine/core/TypeInfo.h"
#include "game/units/IAttackableStrategy.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace lh {

class RangedAttackableChecker : public Component, public IAttackableStrategy {
  LH_COMPONENT(RangedAttackableChecker, Component)
 public:
  uint32_t layer = 0xffffffffu;  // layers the ray meets (authored mask)
  float rangeAttack = 20;        // length of the ray, units

  static void describe(FieldTable<RangedAttackableChecker>& f) {
    f.field("layer", &RangedAttackableChecker::layer).field("rangeAttack", &RangedAttackableChecker::rangeAttack);
  }

  // False for a missing or inactive target.
  bool IsAttackable(IDamageable* target) override;
  float AttackRange() const override { return rangeAttack; }
  void SetAttackRange(float range) override { rangeAttack = range; }
  const glm::vec3& direction() const { return _direction; }

 private:
  glm::vec3 _direction{0.0f};  // the last direction tested, unit length or zero
};

}  // namespace lh
