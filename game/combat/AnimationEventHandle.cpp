/*
 * Passes clip events on to the referenced attack and ignores them while the reference is empty.
 */
#include "game/combat/AnimationEventHandle.h"

namespace lh {

LH_DEFINE_COMPONENT(AnimationEventHandle)

void AnimationEventHandle::AttackEvent() {
  IAttackable* attack = attackObject.get();
  if (!attack) return;
  // Attacks that are not ISingleTarget fail the cast and strike without this check.
  if (auto* single = dynamic_cast<ISingleTarget*>(attack); single && !single->Target()) return;
  attack->Attack();
}

void AnimationEventHandle::StopAttackEvent() {
  if (IAttackable* attack = attackObject.get()) attack->StopAttack();
}

}  // namespace lh
