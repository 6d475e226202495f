/*
 * Looks up the pieces of the unit once on waking, hands the record's statistics to them at each
 * set-up, then runs the kind's behaviour step every frame while the unit is ready and alive. The
 * movement helpers are tools for that step: they steer the mover or the agent by the stored
 * target. Enabling drops the target, so a pooled copy does not chase what its last life chased.
 */
#include "game/units/Character.h"

#include "engine/nav/NavMeshAgent.h"
#include "game/units/IAgentMoveAble.h"
#include "game/units/IAttackable.h"
#include "game/units/IAttackableStrategy.h"
#include "game/units/IDetectTarget.h"

namespace lh {

LH_DEFINE_COMPONENT(Character)

void Character::awake() {
  GameObject& self = Component::gameObject();
  if (!attackObject) attackObject = self.getComponentInChildren<IAttackable>(true);
  agent = self.getComponent<NavMeshAgent>();
  moveObject = self.getComponent<IAgentMoveAble>();
  findTargetModule = self.getComponentInChildren<IDetectTarget>(true);
  attackableChecker = self.getComponentInChildren<IAttackableStrategy>(true);
}

void Character::onEnable() { clearTarget(); }

void Character::setTarget(Unit* value) {
  // The hook runs before the new target is stored, so inside OnChangeTarget target() still gives
  // the old one.
  if (_target.get() == value) return;
  OnChangeTarget(value);
  _target = value;
}

bool Character::SetupData() {
  if (!Unit::SetupData()) return false;
  // The attack reads the record itself, so an upgrade of the record reaches it.
  if (IAttackable* attack = attackObject.get()) attack->SetAtkData(std::shared_ptr<AttackData>(data, &data->attackData));
  // With 2 attacks per second and a 1.5 s clip this gives 3: the clip plays three times as fast to
  // fit its half second.
  animAttackSpeed = data->attackData.attackSpeed * data->attackAnimationLength;
  animMoveSpeed = data->moveSpeed * speedAnimationRatio;
  if (NavMeshAgent* a = agent.get()) a->speed = data->moveSpeed;
  if (IAttackableStrategy* checker = attackableChecker.get()) checker->SetAttackRange(data->attackData.attackRange);
  return true;
}

void Character::SetPriority(int value) {
  priority = value;
  if (NavMeshAgent* a = agent.get()) a->avoidancePriority = value;
}

void Character::update() {
  if (ready && currentHealth() > 0) Behaviour();
}

void Character::Run() {
  Unit* t = target();
  if (!t) return;
  // A mover takes over completely: the fresh search at the end belongs to the agent's branch
  // alone.
  if (IAgentMoveAble* mover = moveObject.get()) {
    mover->Move(t->Component::transform());
    return;
  }
  NavMeshAgent* a = agent.get();
  if (!a) return;
  a->setDestination(t->Component::transform().position());
  if (!a->hasPath()) FindTarget();
}

void Character::StopMove() {
  if (NavMeshAgent* a = agent.get()) a->setStopped(true);
}

void Character::StartMove() {
  if (NavMeshAgent* a = agent.get()) a->setStopped(false);
}

void Character::ResetModelTransform() {
  if (GameObject* m = model.get()) {
    // glm takes w first, so (1, 0, 0, 0) is the identity rotation.
    m->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    m->transform().setLocalPosition(glm::vec3(0));
  }
}

}  // namespace lh
