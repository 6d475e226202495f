#pragma once
// IAttackable: an attack ability: a unit's blow, gun or flame, or a projectile in flight. Its
// owner asks every frame whether a strike would reach a target, starts and ends strikes, and
// hands it its statistics. Body parts read its live hit record when its collider touches them.
//
// ISingleTarget: an attack that may harm one body part only, the one it was aimed at.
// IMultipleTarget: an attack that may harm any body part of the other side.

#include "game/data/AttackData.h"
#include "game/units/CollisionType.h"
#include "game/units/HitInfo.h"
#include "game/units/IMono.h"

#include <memory>
#include <optional>
#include <vector>

namespace lh {

class IDamageable;

class IAttackable : public virtual IMono {
 public:
  // Would a strike now reach `target`? May remember it as the attack's target.
  virtual bool IsAttackable(IDamageable* target) = 0;
  virtual void Attack() = 0;
  virtual void StopAttack() = 0;
  // The statistics, shared with the owner's record.
  virtual const std::shared_ptr<AttackData>& GetAtkData() const = 0;
  virtual void SetAtkData(std::shared_ptr<AttackData> data) = 0;
  // The live strike; empty between strikes.
  virtual const std::optional<HitInfo>& GetHitInfo() const = 0;
  virtual void SetHitInfo(const std::optional<HitInfo>& hit) = 0;
  virtual CollisionType GetCollisionType() const = 0;
};

class ISingleTarget : public virtual IAttackable {
 public:
  // The one body part this attack may harm; nullptr when it has none.
  virtual IDamageable* Target() const = 0;
};

class IMultipleTarget : public virtual IAttackable {
 public:
  virtual std::vector<IDamageable*>& Targets() = 0;
};

}  // namespace lh
