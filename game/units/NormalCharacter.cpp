/*
 * Drives a hero through its states. Each Behaviour call derives the next state from the target,
 * switches through SetCurrentState, then does that state's work for the frame. Searching happens
 * on every Idle update, on entering Run and on leaving Attack, so a hero in the middle of a run or
 * a fight keeps its target.
 */
#include "game/units/NormalCharacter.h"

#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "game/units/IAttackable.h"
#include "game/units/IDetectTarget.h"
#include "game/units/LookRotation.h"
#include "game/units/UnitHooks.h"

#include <algorithm>

namespace lh {

LH_DEFINE_COMPONENT(NormalCharacter)

Animator* NormalCharacter::anim() {
  if (Animator* a = _anim.get()) return a;
  _anim = Component::gameObject().getComponentInChildren<Animator>(true);
  return _anim.get();
}

void NormalCharacter::onEnable() {
  Character::onEnable();
  SetCurrentState(NormalCharacterState::Idle);
  // SetCurrentState returns early when the state is already Idle, so the animator is told here in
  // any case.
  if (Animator* a = anim()) a->setState(static_cast<int>(_state));
}

bool NormalCharacter::SetupData() {
  if (!Character::SetupData()) return false;
  ApplyAnimator();
  return true;
}

void NormalCharacter::ApplyAnimator() {
  Animator* a = anim();
  if (!a) return;
  a->setFloat("attackSpeed", animAttackSpeed);
  a->setFloat("moveSpeed", animMoveSpeed);
  a->setState(static_cast<int>(_state));
}

void NormalCharacter::SetCurrentState(NormalCharacterState next) {
  if (next == _state) return;
  const NormalCharacterState old = _state;
  // The exit hook runs while _state still holds the old state, the enter hook once it holds the
  // new one.
  OnExitState(old);
  _state = next;
  OnEnterState(next);
}

void NormalCharacter::FindTarget() {
  if (IDetectTarget* detector = findTargetModule.get()) {
    setTarget(detector->FindTarget());
    return;
  }
  const auto& nearest = UnitHooks::of(Component::world()).findNearestEnemy;
  setTarget(nearest ? nearest(Component::transform().position()) : nullptr);
}

void NormalCharacter::Behaviour() {
  NormalCharacterState next = NormalCharacterState::Idle;
  Unit* t = target();
  // An inactive target counts as none: the hero drops to Idle and searches again in this same
  // call, but acts on what it finds only at the next one.
  if (t && t->Component::gameObject().activeInHierarchy()) {
    IAttackable* attack = attackObject.get();
    // Without an attack object the hero keeps running at its target and never enters Attack here.
    next = attack && attack->IsAttackable(t->TakeDamageObject()) ? NormalCharacterState::Attack : NormalCharacterState::Run;
  }
  SetCurrentState(next);
  OnUpdateState();
}

void NormalCharacter::OnUpdateState() {
  switch (_state) {
    case NormalCharacterState::Attack:
      if (Component::gameObject().name() != kNoTurnName) TurnTowardsTarget();
      break;
    case NormalCharacterState::Run: Run(); break;
    case NormalCharacterState::Idle: FindTarget(); break;
    default: break;
  }
}

void NormalCharacter::OnEnterState(NormalCharacterState state) {
  ResetModelTransform();
  if (Animator* a = anim()) a->setState(static_cast<int>(state));
  if (state == NormalCharacterState::Attack) {
    if (!attackBaseOnAnimationHandle)
      if (IAttackable* attack = attackObject.get()) attack->Attack();
  } else if (state == NormalCharacterState::Run) {
    FindTarget();
    StartMove();
  }
}

void NormalCharacter::OnExitState(NormalCharacterState state) {
  if (state == NormalCharacterState::Attack) {
    if (!attackBaseOnAnimationHandle)
      if (IAttackable* attack = attackObject.get()) attack->StopAttack();
    FindTarget();
  } else if (state == NormalCharacterState::Run) {
    StopMove();
  }
}

void NormalCharacter::Preview() {
  if (IAttackable* attack = attackObject.get(); attack && data)
    attack->SetAtkData(std::shared_ptr<AttackData>(data, &data->attackData));
  SetCurrentState(NormalCharacterState::Idle);
  ShowMaterial(MaterialMode::Tinted);  // the stage supplies its tint
  ResetModelTransform();
}

void NormalCharacter::TurnTowardsTarget() {
  Unit* t = target();
  if (!t) return;
  Transform& self = Component::transform();
  const glm::quat look = LookRotation(t->Component::transform().position() - self.position());
  // Turns by a share of the angle left, so the turn slows as it closes: a 0.02 s frame covers 7 *
  // 0.02 = 0.14 of it. The cap at 1 stops frames longer than 1/7 s from overshooting.
  self.setRotation(glm::slerp(self.rotation(), look, std::min(1.0f, time().deltaTime * kTurnRate)));
}

}  // namespace lh
