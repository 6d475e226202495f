#pragma once
// AnimationEventHandle: where a unit's animation clips reach its attack. The attack clip's
// events call AttackEvent at the moment of the blow and StopAttackEvent when it is over (the
// animator calls them by these names); code may call them directly too.

#include "engine/core/TypeInfo.h"
#include "game/units/IAttackable.h"

namespace lh {

class AnimationEventHandle : public Component {
  LH_COMPONENT(AnimationEventHandle, Component)
 public:
  Ref<IAttackable> attackObject;  // the attack the clips set off (authored)

  static void describe(FieldTable<AnimationEventHandle>& f) { f.field("attackObject", &AnimationEventHandle::attackObject); }

  // Starts a strike, unless the attack is aimed at one body and has none to aim at yet.
  void AttackEvent();
  void StopAttackEvent();
};

}  // namespace lh
