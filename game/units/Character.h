#pragma once
// Character: a player unit that walks and fights on its own (heroes, gunmen, tanks): it
// finds a target, walks to it on the navigation mesh and attacks it. The template carries its
// pieces: a navigation agent, an attack, a target detector and a range checker among its
// children, and maybe a mover; each kind supplies its behaviour step and its way of finding
// targets.

#include "game/units/IAttackable.h"
#include "game/units/Unit.h"

namespace lh {

class IAgentMoveAble;
class IAttackableStrategy;
class IDetectTarget;
class NavMeshAgent;

class Character : public Unit {
  LH_COMPONENT(Character, Unit)
 public:
  static constexpr float kSpeedAnimationRatio = 0.5f;

  // Avoidance priority handed out by the unit manager (lower = more important); -1 until then.
  int priority = -1;
  // The visual child whose local pose is reset on every state change (authored; may be absent).
  Ref<GameObject> model;
  // The unit's attack: authored, or the first attack among its children.
  Ref<IAttackable> attackObject;
  // Found on the object's creation: its own agent and mover, the first detector and range
  // checker among its children.
  Ref<NavMeshAgent> agent;
  Ref<IDetectTarget> findTargetModule;
  Ref<IAttackableStrategy> attackableChecker;
  Ref<IAgentMoveAble> moveObject;
  float speedAnimationRatio = kSpeedAnimationRatio;  // walk animation speed per unit of move speed
  // What the animator is given at set-up (its "attackSpeed" and "moveSpeed" parameters):
  // one attack clip per attack interval, and a walk that matches the move speed.
  float animAttackSpeed = 0;
  float animMoveSpeed = 0;

  static void describe(FieldTable<Character>& f) {
    f.field("model", &Character::model).field("attackObject", &Character::attackObject);
  }

  Unit* target() const { return _target.get(); }
  // A different target (by object) is announced through OnChangeTarget, then kept.
  void setTarget(Unit* value);

  // A new life: statistics to the attack (shared), the agent and the range checker.
  bool SetupData() override;
  // The agent's avoidance priority becomes `value`.
  virtual void SetPriority(int value);
  virtual void OnChangeTarget(Unit* /*next*/) {}
  // The battle is won: the character plays its victory.
  virtual void Victory() {}
  virtual void Behaviour() = 0;
  virtual void FindTarget() = 0;

  void awake() override;
  void onEnable() override;
  // While ready and alive (the health read also tells a death), the kind's behaviour.
  void update() override;

 protected:
  // Towards the target: through the mover when there is one, else the agent; an agent that
  // finds no way searches again.
  void Run();
  void StopMove();
  void StartMove();
  void ResetModelTransform();
  // Forgets the target without telling anyone.
  void clearTarget() { _target.reset(); }

 private:
  Ref<Unit> _target;
};

}  // namespace lh
