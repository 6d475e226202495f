#pragma once
// IAttackableStrategy: a range checker: tells a unit whether its target is within reach.
// The unit sets its reach from its statistics when it is set up.

namespace lh {

class IDamageable;

class IAttackableStrategy {
 public:
  virtual ~IAttackableStrategy() = default;
  virtual bool IsAttackable(IDamageable* target) = 0;
  virtual float AttackRange() const = 0;
  virtual void SetAttackRange(float range) = 0;
};

}  // namespace lh
