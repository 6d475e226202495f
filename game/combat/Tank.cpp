/*
 * Runs a tank as a small state machine driven by Behaviour. Each call turns the top, picks the
 * next state from target, reach, cooldown and aim, switches to it and then does that state's
 * ongoing work. The side effects sit in the enter and exit handlers: entering Attack fires,
 * leaving it stops the attack, and leaving MoveToTarget clears the path. onEnable resets the turn
 * and shake flags and sets up the level's parts before any of this runs.
 */
#include "game/combat/Tank.h"

#include "engine/anim/Model.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/Tweens.h"
#include "game/combat/ProjectileWeapon.h"
#include "game/data/PlayerProfile.h"
#include "game/units/IDetectTarget.h"
#include "game/units/LookRotation.h"

#include <glm/geometric.hpp>

namespace lh {

LH_DEFINE_COMPONENT(Tank)

int Tank::Level() const {
  PlayerProfile* profile = PlayerProfile::Instance();
  return profile ? profile->GetPlayerUnitLevel(UnitType::P_Tank) : 1;
}

float Tank::AttackInterval() const {
  const float speed = data ? data->attackData.attackSpeed : 0;
  // An attack speed of 2 gives 0.5 s between shots. With no data or a speed of zero the interval
  // is so long that the tank in practice never fires.
  return speed > 0 ? 1 / speed : 1e9f;
}

ProjectileWeapon* Tank::Weapon() const { return Component::gameObject().getComponentInChildren<ProjectileWeapon>(true); }

void Tank::onEnable() {
  Character::onEnable();
  // Tweens cut short by the last death would otherwise block every later turn.
  turn_.kill();
  shake_.kill();
  isRotating = false;
  isShaking = false;
  Setup();
  SetCurrentState(TankState::Idle);
}

void Tank::ChangeModel(int level) {
  for (size_t i = 0; i < tankModels.size(); ++i)
    if (GameObject* body = tankModels[i].get()) body->setActive(static_cast<int>(i) == level - 1);
}

bool Tank::Setup() {
  const int level = Level();
  ChangeModel(level);
  // The models were already switched above, so a level outside the list leaves every body hidden:
  // with three bodies, level 4 matches no index from 0 to 2.
  if (level < 1 || level > static_cast<int>(tankModels.size()) || level > static_cast<int>(tankTops.size())) {
    log::error("Tank {} has no body or top for level {}", Component::gameObject().name(), level);
    return false;
  }
  model = tankModels[static_cast<size_t>(level - 1)];
  tankTop = tankTops[static_cast<size_t>(level - 1)];
  GameObject* top = tankTop.get();
  if (!top) return false;
  if (ProjectileWeapon* weapon = Weapon()) {
    // The top's children are its muzzles; the parts of a model the top wears are not.
    const Model* look = top->getComponent<Model>();
    const GameObject* worn = look ? look->root() : nullptr;
    // Cleared first because Setup runs on each enable; otherwise the muzzles of earlier runs would
    // pile up.
    weapon->shootPoints.clear();
    for (Transform* muzzle : top->transform().children())
      if (&muzzle->gameObject() != worn) weapon->shootPoints.emplace_back(&muzzle->gameObject());
  }
  return true;
}

void Tank::SetCurrentState(TankState next) {
  if (next == _tankState || !ready) return;
  const TankState old = _tankState;
  OnExitState(old);
  _tankState = next;
  OnEnterState(next);
}

void Tank::FindTarget() {
  if (IDetectTarget* detector = findTargetModule.get()) setTarget(detector->FindTarget());
}

void Tank::Behaviour() {
  TankState next = TankState::Idle;
  Unit* t = target();
  if (t && t->Component::gameObject().activeInHierarchy()) {
    // Called before the reach check, so the top keeps tracking the target while the tank is still
    // driving.
    const bool aligned = RotateTankTop();
    next = TankState::MoveToTarget;
    IAttackable* attack = attackObject.get();
    if (attack && attack->IsAttackable(t->TakeDamageObject())) {
      next = TankState::PreAttack;
      const double now = time().time;
      if (now - lastAtkTime >= AttackInterval() && aligned) {
        // Restarting the cooldown here makes the next frame fall short of the interval, for
        // example 0.02 s against 0.5 s. The state then drops to PreAttack, and the next shot can
        // enter Attack again.
        lastAtkTime = now;
        next = TankState::Attack;
      }
    }
  }
  SetCurrentState(next);
  OnUpdateState();
}

bool Tank::RotateTankTop() {
  GameObject* top = tankTop.get();
  Unit* t = target();
  // A running turn counts as not aimed, so a shot can only go off on a frame that starts a new
  // turn.
  if (isRotating || !top || !t) return false;
  Transform& topT = top->transform();
  glm::vec3 offset = t->Component::transform().position() - topT.position();
  offset.y = 0;
  const glm::vec3 cross = glm::cross(topT.forward(), offset);
  // The cross product grows with distance, so the tolerance narrows for far targets: about 3.6
  // degrees at 5 units, but 1.8 degrees at 10.
  const bool aligned = glm::dot(cross, cross) < kAlignedCross;
  const glm::quat look = LookRotation(offset);
  isRotating = true;
  // The callback holds Refs and checks them, since the tank or its top may be gone when the turn
  // ends.
  Ref<Tank> self(this);
  Ref<GameObject> topRef(top);
  turn_ = tweens::rotateQuaternion(topT, look, kTurnSeconds).onComplete([self, topRef, look] {
    if (GameObject* g = topRef.get()) g->transform().setRotation(look);
    if (Tank* k = self.get()) k->isRotating = false;
  });
  return aligned;
}

void Tank::OnUpdateState() {
  switch (_tankState) {
    case TankState::Idle: FindTarget(); break;
    case TankState::MoveToTarget:
      if (Unit* t = target())
        if (NavMeshAgent* a = agent.get()) a->setDestination(t->Component::transform().position());
      break;
    default: break;
  }
}

void Tank::OnEnterState(TankState state) {
  // Every state change searches again, so the target can differ from the one that led to this
  // state.
  FindTarget();
  switch (state) {
    case TankState::MoveToTarget:
    case TankState::Idle: StartMove(); break;
    case TankState::Attack: {
      isShaking = true;
      Ref<Tank> self(this);
      shake_ = tweens::shakePosition(Component::transform(), kShakeSeconds, kShakeStrength, kShakeVibrato,
                                     kShakeRandomness, false, true)
                   .onComplete([self] { if (Tank* k = self.get()) k->isShaking = false; });
      if (IAttackable* attack = attackObject.get()) attack->Attack();
      break;
    }
    default: break;
  }
}

void Tank::OnExitState(TankState state) {
  if (state == TankState::Attack) {
    if (IAttackable* attack = attackObject.get()) attack->StopAttack();
  } else if (state == TankState::MoveToTarget) {
    if (NavMeshAgent* a = agent.get()) a->resetPath();
    StopMove();
  }
}

void Tank::Preview() {
  Component::transform().setLocalScale(glm::vec3(kPreviewScale));
  Component::transform().setLocalEulerAngles(glm::vec3(0, kPreviewYaw, 0));
}

}  // namespace lh
