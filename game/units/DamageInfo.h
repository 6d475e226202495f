#pragma once
// DamageInfo: one hit as the body part that takes it sees it.

#include "game/units/AttackType.h"

namespace lh {

struct DamageInfo {
  float damage = 0;  // health taken off, >= 0
  AttackType attackType = AttackType::Normal;

  DamageInfo() = default;
  DamageInfo(float d, AttackType type) : damage(d), attackType(type) {}
};

}  // namespace lh
