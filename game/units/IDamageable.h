#pragma once
// IDamageable: something that holds health and can be hit: a unit's body part. Attacks aim at
// one and bullets hand their hits to it directly.

#include "game/units/DamageInfo.h"
#include "game/units/IEffectable.h"

namespace lh {

class Collider;

class IDamageable : public virtual IEffectable {
 public:
  // Raw health; may be below 0.
  virtual float Health() const = 0;
  virtual void SetHealth(float value) = 0;
  virtual void TakeDamage(const DamageInfo& damageInfo) = 0;
  // The collider attacks touch.
  virtual Collider* GetCol() const = 0;
};

// Healing: nothing on the battlefield is healed today; kept for kinds that will be.
class IHealable : public virtual IEffectable {
 public:
  virtual void TakeHeal(float healAmount) = 0;
};

}  // namespace lh
