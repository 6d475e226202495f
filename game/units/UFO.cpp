/*
 * Chooses the saucer's state anew on each Behaviour call, then acts on it: an active target that
 * the weapon reports attackable means Attack and strafing, anything else means RunToTurret and a
 * new target search. The state is set before OnUpdateState because that method reads it back
 * through CurrentState.
 */
#include "game/units/UFO.h"

#include "engine/core/Clock.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/units/Turret.h"

namespace lh {

LH_DEFINE_COMPONENT(UFO)

void UFO::Behaviour() {
  EnemyState next = EnemyState::RunToTurret;
  if (Unit* t = target.get(); t && t->Component::gameObject().activeInHierarchy()) {
    IAttackable* attack = attackObject.get();
    if (attack && attack->IsAttackable(t->TakeDamageObject())) next = EnemyState::Attack;
  }
  SetCurrentState(next);
  OnUpdateState();
}

void UFO::OnUpdateState() {
  switch (CurrentState()) {
    case EnemyState::Idle:
    case EnemyState::RunToTurret: FindTarget(); break;
    case EnemyState::Attack: Strafe(); break;
    default: break;
  }
}

void UFO::Strafe() {
  Transform& self = Component::transform();
  const float height = self.position().y;
  if (height >= cornerDistance || height <= -cornerDistance) return;
  const glm::vec3 side = isRotatingRight ? self.right() : -self.right();
  // Scaled by the frame time: speed 5 over a 0.02 s frame moves 0.1 metres.
  self.setPosition(self.position() + side * speedRotation * time().deltaTime);
}

void UFO::OnEnterState(EnemyState state) {
  ResetModelTransform();
  EnterStateOnOwnAgent(state);
}

void UFO::OnExitState(EnemyState state) {
  ExitStateOnOwnAgent(state);
}

}  // namespace lh
