#pragma once
// EnemyRun: walks an enemy with its navigation agent. When the agent's path does not reach
// all the way (partial or none), a call steps the enemy straight towards the target instead,
// as long as the step lands near the navigation mesh.

#include "engine/core/TypeInfo.h"
#include "game/units/IAgentMoveAble.h"

namespace lh {

class EnemyRun : public Component, public IAgentMoveAble {
  LH_COMPONENT(EnemyRun, Component)
 public:
  static void describe(FieldTable<EnemyRun>&) {}

  NavMeshAgent* agent() const override { return _agent.get(); }
  void setAgent(NavMeshAgent* a) override;
  void StartMove() override;
  void Move(Transform& target) override;
  void StopMove() override;
  void SetPriority(int priority) override;

  void awake() override;

 private:
  Ref<NavMeshAgent> _agent;
};

}  // namespace lh
