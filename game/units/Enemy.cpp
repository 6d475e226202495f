/*
 * Drives an enemy through a small state machine: each frame Behaviour picks the state from the
 * target's reach, SetCurrentState runs the exit and enter hooks when it changed, and OnUpdateState
 * does the state's running work. The hooks start and stop the mover and the attack and keep the
 * animator's state in step. Set-up dresses the enemy in the current map's skin first and then
 * feeds the speeds to the animator, since new parts bring a new animator.
 */
#include "game/units/Enemy.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Model.h"
#include "engine/core/Log.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/units/IAttackable.h"
#include "game/units/IAttackableStrategy.h"
#include "game/data/EnemyUnitDataDetail.h"
#include "game/data/MapDataDetail.h"
#include "game/units/BattleData.h"
#include "game/units/IAgentMoveAble.h"
#include "game/units/IDetectTarget.h"
#include "game/units/LookRotation.h"
#include "game/units/Turret.h"

#include <algorithm>
#include <string_view>

namespace lh {

LH_DEFINE_COMPONENT(Enemy)

void Enemy::awake() {
  GameObject& self = Component::gameObject();
  findTargetModule = self.getComponentInChildren<IDetectTarget>(true);
  if (!attackObject) attackObject = self.getComponentInChildren<IAttackable>(true);
  agent = self.getComponent<NavMeshAgent>();
  agentMoveAble = self.getComponent<IAgentMoveAble>();
  attackableChecker = self.getComponentInChildren<IAttackableStrategy>(true);
}

// The handle is cached but looked up again whenever it is empty, so a call made before the model
// has built its animator does no harm to later ones.
Animator* Enemy::anim() {
  if (Animator* a = _anim.get()) return a;
  _anim = Component::gameObject().getComponentInChildren<Animator>(true);
  return _anim.get();
}

void Enemy::prepare() { ChangeMesh(CurrentSkinMesh()); }

void Enemy::onEnable() {
  // Leaving the last life's state through the hooks stops an attack or a walk still under way. A
  // fresh enemy is already Idle, so for it this returns at once.
  SetCurrentState(EnemyState::Idle);
  // A copy back from the pool may have died mid-blow: it starts standing.
  if (Animator* a = anim()) a->setState(static_cast<int>(_state));
  turret = world().findObjectOfType<Turret>();
}

void Enemy::SetPriority(int value) {
  priority = value;
  if (IAgentMoveAble* mover = agentMoveAble.get()) mover->SetPriority(value);
}

bool Enemy::SetupData() {
  if (!Unit::SetupData()) return false;
  // Must come before the anim() call below: a change of mesh drops the cached animator, and speeds
  // set earlier would go to the old one.
  ChangeMesh(CurrentSkinMesh());
  EnergyToGain = data->energyToGain;
  if (IAttackable* attack = attackObject.get()) attack->SetAtkData(std::shared_ptr<AttackData>(data, &data->attackData));
  animAttackSpeed = data->attackData.attackSpeed * data->attackAnimationLength;
  animMoveSpeed = data->moveSpeed * speedAnimationRatio;
  if (Animator* a = anim()) {
    a->setFloat("attackSpeed", animAttackSpeed);
    a->setFloat("moveSpeed", animMoveSpeed);
  }
  // An inert mover finds its agent only on its first frame, after this set-up.
  IAgentMoveAble* mover = agentMoveAble.get();
  NavMeshAgent* moverAgent = mover && mover->agent() ? mover->agent() : agent.get();
  if (moverAgent) moverAgent->speed = data->moveSpeed;
  if (IAttackableStrategy* checker = attackableChecker.get()) checker->SetAttackRange(data->attackData.attackRange);
  return true;
}

const std::string& Enemy::CurrentSkinMesh() const {
  // The function returns a reference, so the empty answer needs storage that outlives the call.
  static const std::string none;
  if (!data) return none;
  auto map = BattleData::currentMap();
  if (!map) return none;
  // The record the enemy carries is the level's strengthened copy, which keeps the skins; a
  // record of another make falls back on the configuration's own.
  std::shared_ptr<const EnemyUnitDataDetail> record = std::dynamic_pointer_cast<const EnemyUnitDataDetail>(data);
  if (!record)
    if (const EnemyUnitConfig* config = BattleData::enemyUnitConfig()) record = config->GetUnitDataDetail(data->id);
  if (record)
    for (const EnemySkinItemDetail& skin : record->allSkins)
      if (skin.skinType == map->skin) return skin.mesh;
  log::error("{} has no skin for the {} look: it keeps the look it wears", enumName(data->id), enumName(map->skin));
  return none;
}

void Enemy::ChangeMesh(const std::string& mesh) {
  if (mesh.empty()) return;
  GameObject* holder = model.get();
  Model* look = holder ? holder->getComponent<Model>() : nullptr;
  if (!look) look = Component::gameObject().getComponentInChildren<Model>(true);
  if (!look) return;
  // Compared piecewise: an enemy placed in the skin it already wears builds no name.
  const std::string_view prefix = kSkinModelPrefix;
  const std::string_view worn = look->model;
  // The size test makes prefix and mesh cover the worn name exactly, without overlap or gap:
  // "Model_E_Witch_Moon" has 18 characters, 6 for the prefix and 12 for the mesh. A matching name
  // whose parts are not built (no root) still goes on to wear().
  if (worn.size() == prefix.size() + mesh.size() && worn.starts_with(prefix) && worn.ends_with(mesh) && look->root())
    return;
  look->wear(std::string(prefix) + mesh);
  // The new parts bring their own animator, which takes up the enemy's state and speeds.
  _anim.reset();
  // Only the state is passed on here; SetupData sets the speeds after its own call to ChangeMesh.
  if (Animator* a = anim()) a->setState(static_cast<int>(_state));
}

// Hooks run on a change only, so entering the same state again each frame does not restart the
// walk or the attack. The exit hook still sees the old state in CurrentState(), the enter hook the
// new one.
void Enemy::SetCurrentState(EnemyState next) {
  if (next == _state) return;
  const EnemyState old = _state;
  OnExitState(old);
  _state = next;
  OnEnterState(next);
}

void Enemy::FindTarget() {
  // A detector that sees nobody returns nullptr, which also clears the old target.
  if (IDetectTarget* detector = findTargetModule.get()) target = detector->FindTarget();
}

void Enemy::update() {
  // Templates and shop copies are never ready and never act.
  if (!ready || currentHealth() <= 0) return;
  Behaviour();
}

// The state is chosen before the search, so a target found in this frame's RunToTurret step is
// first tested for reach on the next frame. While attacking, the enemy keeps its target; once that
// is out of reach, the state falls back to RunToTurret and the search resumes in the same frame.
void Enemy::Behaviour() {
  EnemyState next = EnemyState::RunToTurret;
  // A target back in the pool still counts here; only a destroyed one is gone.
  if (Unit* t = target.get()) {
    IAttackable* attack = attackObject.get();
    if (attack && attack->IsAttackable(t->TakeDamageObject())) next = EnemyState::Attack;
  }
  SetCurrentState(next);
  OnUpdateState();
}

void Enemy::OnUpdateState() {
  switch (_state) {
    case EnemyState::Attack: TurnTowardsTarget(); break;
    case EnemyState::RunToTurret: FindTarget(); break;
    default: break;
  }
}

void Enemy::OnEnterState(EnemyState state) {
  // Set before the mover is looked at, so an enemy without a mover still animates its state.
  if (Animator* a = anim()) a->setState(static_cast<int>(state));
  ResetModelTransform();
  if (state != EnemyState::RunToTurret) return;
  IAgentMoveAble* mover = agentMoveAble.get();
  if (!mover) return;
  // Lifts the stop that the last exit from RunToTurret left on the mover, before the new
  // destination is given.
  mover->StartMove();
  if (Turret* t = turret.get()) mover->Move(t->Component::transform());
}

// Undoes what the state set going; Idle and Victory leave nothing to stop.
void Enemy::OnExitState(EnemyState state) {
  if (state == EnemyState::Attack) {
    if (IAttackable* attack = attackObject.get()) attack->StopAttack();
  } else if (state == EnemyState::RunToTurret) {
    if (IAgentMoveAble* mover = agentMoveAble.get()) mover->StopMove();
  }
}

// Unlike OnEnterState, this calls Attack() itself and leaves the animator and the model's pose
// alone. A kind that uses it should pair it with ExitStateOnOwnAgent, which stops the same attack
// and agent.
void Enemy::EnterStateOnOwnAgent(EnemyState state) {
  if (state == EnemyState::Attack) {
    if (IAttackable* attack = attackObject.get()) attack->Attack();
  } else if (state == EnemyState::RunToTurret) {
    if (NavMeshAgent* a = agent.get()) {
      // The agent stays stopped after an exit, so it is released before it gets its destination.
      a->setStopped(false);
      if (Turret* t = turret.get()) a->setDestination(t->Component::transform().position());
    }
  }
}

void Enemy::ExitStateOnOwnAgent(EnemyState state) {
  if (state == EnemyState::Attack) {
    if (IAttackable* attack = attackObject.get()) attack->StopAttack();
  } else if (state == EnemyState::RunToTurret) {
    if (NavMeshAgent* a = agent.get()) a->setStopped(true);
  }
}

void Enemy::ResetModelTransform() {
  if (GameObject* m = model.get()) {
    m->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    m->transform().setLocalPosition(glm::vec3(0));
  }
}

void Enemy::TurnTowardsTarget() {
  Unit* t = target.get();
  if (!t) return;
  Transform& self = Component::transform();
  const glm::quat look = LookRotation(t->Component::transform().position() - self.position());
  // The share is taken of the turn still left, so the facing eases in: a 0.02 s frame covers 0.14
  // of it. A frame longer than 1/7 s would pass 1 (0.2 s gives 1.4), and the clamp keeps it from
  // turning beyond the target.
  self.setRotation(glm::slerp(self.rotation(), look, std::min(1.0f, time().deltaTime * kTurnRate)));
}

}  // namespace lh
