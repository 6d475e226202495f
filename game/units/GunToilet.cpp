/*
 * Replaces the base enemy's continuous attack with single shots on its own clock: with a target in
 * reach it enters Attack for one frame per interval and waits in Idle between. Each shot also
 * starts a short tweened turn towards the target. The state hooks go to the own-agent helpers, so
 * entering Attack fires and leaving it stops the attack.
 */
#include "game/units/GunToilet.h"

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/Tweens.h"
#include "game/units/LookRotation.h"
#include "game/units/Turret.h"

namespace lh {

LH_DEFINE_COMPONENT(GunToilet)

float GunToilet::AttackInterval() const {
  const float speed = data ? data->attackData.attackSpeed : 0;
  // An attack speed of 2 gives 0.5 s; zero or no record gives a huge interval instead of a
  // division by zero.
  return speed > 0 ? 1 / speed : 1e9f;
}

void GunToilet::onEnable() {
  // A turn cut short by the last death would otherwise block every later one.
  turn_.kill();
  isRotating = false;
  // Far enough in the past that the first shot of a life need not wait.
  lastAtkTime = -1e9;
  Enemy::onEnable();
}

void GunToilet::Behaviour() {
  EnemyState next = EnemyState::RunToTurret;
  Unit* t = target.get();
  IAttackable* attack = attackObject.get();
  // Unlike the base behaviour, a target that is inactive, such as one back in the pool, does not
  // count.
  if (t && t->Component::gameObject().activeInHierarchy() && attack && attack->IsAttackable(t->TakeDamageObject())) {
    next = EnemyState::Idle;
    const double now = time().time;
    if (now - lastAtkTime >= AttackInterval()) {
      lastAtkTime = now;
      next = EnemyState::Attack;
    }
  }
  SetCurrentState(next);
  OnUpdateState();
}

void GunToilet::OnUpdateState() {
  switch (CurrentState()) {
    case EnemyState::Idle:
    // Idle searches too, so the target can change between shots.
    case EnemyState::RunToTurret: FindTarget(); break;
    case EnemyState::Attack: StartTurn(); break;
    default: break;
  }
}

void GunToilet::StartTurn() {
  Unit* t = target.get();
  // One turn at a time: a shot during a running turn does not redirect it.
  if (isRotating || !t) return;
  Transform& self = Component::transform();
  glm::vec3 offset = t->Component::transform().position() - self.position();
  offset.y = 0;
  const glm::quat look = LookRotation(offset);
  isRotating = true;
  turnTo_ = look;
  Ref<GunToilet> me(this);  // the handle alone fits the callback's own storage: no allocation
  turn_ = tweens::rotateQuaternion(self, look, kTurnSeconds).onComplete([me] {
    if (GunToilet* g = me.get()) {
      // Ends exactly on the rotation aimed at, read from the member because the callback carries
      // only the handle.
      g->Component::transform().setRotation(g->turnTo_);
      g->isRotating = false;
    }
  });
}

void GunToilet::OnEnterState(EnemyState state) {
  EnterStateOnOwnAgent(state);
}

void GunToilet::OnExitState(EnemyState state) {
  ExitStateOnOwnAgent(state);
}

}  // namespace lh
