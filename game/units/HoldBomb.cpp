/*
 * Replaces the state entry of a marching enemy: Attack only schedules the carrier's death,
 * RunToTurret sets it walking, and other states just reset the model.
 */
#include "game/units/HoldBomb.h"

#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "game/units/IAgentMoveAble.h"
#include "game/units/Turret.h"

namespace lh {

LH_DEFINE_COMPONENT(HoldBomb)

void HoldBomb::OnEnterState(EnemyState state) {
  ResetModelTransform();
  if (state == EnemyState::Attack) {
    Ref<HoldBomb> self(this);
    // The delay is fixed from this frame's length: at 0.02 s it is 0.1 s.
    invoke([self] { if (HoldBomb* h = self.get()) h->ForceDie(); }, time().deltaTime * kDeathFrames);
  } else if (state == EnemyState::RunToTurret) {
    if (Animator* a = anim()) a->setState(static_cast<int>(EnemyState::RunToTurret));
    if (IAgentMoveAble* mover = agentMoveAble.get()) {
      mover->StartMove();
      if (Turret* t = turret.get()) mover->Move(t->Component::transform());
    }
  }
}

}  // namespace lh
