#include "game/combat/AttackBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace lh {

LH_DEFINE_COMPONENT(AttackBase)

bool AttackBase::IsCriticalHit() const {
  const int roll = Random::range(0, 100);
  return static_cast<float>(roll) / 100.0f <= AtkData->criticalStrikeChance;
}

void AttackBase::CreateHitInfo(float timeAttackInterval) {
  if (!AtkData) {
    log::error("Attack on {} has no statistics: the strike deals nothing", Component::gameObject().name());
    return;
  }
  if (IsCriticalHit()) {
    if (!critHit_) critHit_ = HitInfo(AtkData->attackDamage * kCriticalMultiplier, AttackType::Critical, timeAttackInterval);
    hitInfo_ = critHit_;
  } else {
    if (!normalHit_) normalHit_ = HitInfo(AtkData->attackDamage, AttackType::Normal, timeAttackInterval);
    hitInfo_ = normalHit_;
  }
}

}  // namespace lh
