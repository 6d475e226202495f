#pragma once
// Enemy: a unit of the enemy side that comes out of a portal and marches on the turret,
// fighting whatever player body its detector notices on the way. When it dies the player
// gains its EnergyToGain. Its strikes come from its attack clip's events; the kinds of enemies
// (gun toilet, flying saucer, bomb carrier) bring their own behaviour.
//
// States, decided every frame: RunToTurret while it has no target or cannot reach it (the
// mover walks it to the turret, the detector is asked every frame), Attack while its target is
// within reach (it turns to face it).

#include "game/data/EnemySkinItemDetail.h"
#include "game/units/EnemyState.h"
#include "game/units/IAttackable.h"
#include "game/units/Unit.h"

namespace lh {

class Animator;
class IAgentMoveAble;
class IAttackableStrategy;
class IDetectTarget;
class NavMeshAgent;
class Turret;

class Enemy : public Unit {
  LH_COMPONENT(Enemy, Unit)
 public:
  static constexpr float kSpeedAnimationRatio = 0.5f;
  static constexpr float kTurnRate = 7;  // share of the turn towards the target made per second
  // A skin names a mesh; the model an enemy wears for it is the model asset of that name with
  // this prefix ("E_Witch_Moon" -> "Model_E_Witch_Moon").
  static constexpr const char* kSkinModelPrefix = EnemySkinItemDetail::kModelPrefix;

  // Avoidance priority handed out by the unit manager, -1 until then; it reaches the agent
  // through the mover (an inert mover keeps the agent's own).
  int priority = -1;
  Ref<GameObject> model;  // visual child whose local pose is reset on state changes (authored)
  Ref<IAttackable> attackObject;  // authored, or the first attack among its children
  // Found on the object's creation.
  Ref<NavMeshAgent> agent;
  Ref<IAttackableStrategy> attackableChecker;
  Ref<IAgentMoveAble> agentMoveAble;
  Ref<IDetectTarget> findTargetModule;
  float speedAnimationRatio = kSpeedAnimationRatio;
  float animAttackSpeed = 0;  // the animator's "attackSpeed", set at set-up
  float animMoveSpeed = 0;    // the animator's "moveSpeed", set at set-up
  // The player's turret, found each time the enemy is enabled.
  Ref<Turret> turret;
  Ref<Unit> target;

  static void describe(FieldTable<Enemy>& f) {
    f.field("model", &Enemy::model).field("attackObject", &Enemy::attackObject);
  }

  virtual void SetPriority(int value);
  // A new life, worth its record's energy when killed, in the current map's skin; statistics
  // to the attack (shared), the agent and the range checker.
  bool SetupData() override;
  // Wears `mesh`, a skin's mesh name, on the enemy's model (see kSkinModelPrefix); an empty
  // name or a missing model changes nothing.
  void ChangeMesh(const std::string& mesh);
  using Unit::ChangeMesh;
  // The mesh of this kind's skin for the map of the player's current progress; empty (with
  // an error line) when the kind has no skin for that map's look.
  const std::string& CurrentSkinMesh() const;

  EnemyState CurrentState() const { return _state; }
  void SetCurrentState(EnemyState next);
  // The target := the detector's answer (when there is a detector).
  void FindTarget();

  virtual void Behaviour();
  virtual void OnUpdateState();
  virtual void OnExitState(EnemyState state);
  virtual void OnEnterState(EnemyState state);
  // For kinds that strike on their own clock and steer their agent themselves (the gun toilet,
  // the UFO): Attack starts and stops the attack, RunToTurret walks the agent to the turret.
  void EnterStateOnOwnAgent(EnemyState state);
  void ExitStateOnOwnAgent(EnemyState state);

  void Preview() override {}
  // The hit flash, and back to the own look.
  void OnTakedDamage() override { ShowMaterial(MaterialMode::HitFlash); }
  void OnEffectEnd() override { ShowMaterial(MaterialMode::Normal); }

  void awake() override;
  // A copy made ahead of need puts on the current map's skin now, so that its first set-up in
  // the battle finds it worn and builds nothing.
  void prepare() override;
  void onEnable() override;
  void update() override;

  // The animator of the enemy's model, looked up on first use (the model builds it on waking,
  // which may come after the enemy's own waking); null for an enemy without one. Its "state"
  // follows the enemy's, so the attack clip's events deliver the blows.
  Animator* anim();

 protected:
  void ResetModelTransform();
  // A slerp of the facing towards the target by frame time x kTurnRate.
  void TurnTowardsTarget();

 private:
  EnemyState _state = EnemyState::Idle;
  Ref<Animator> _anim;
};

}  // namespace lh
