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
  // Rewritten on every strike from the statistics held now: an upgraded unit or a pooled
  // rocket launched by another kind hits with its current damage. The records live in place.
  if (IsCriticalHit()) {
    critHit_.emplace(AtkData->attackDamage * kCriticalMultiplier, AttackType::Critical, timeAttackInterval);
    hitInfo_ = critHit_;
  } else {
    normalHit_.emplace(AtkData->attackDamage, AttackType::Normal, timeAttackInterval);
    hitInfo_ = normalHit_;
  }
}

}  // namespace lh
