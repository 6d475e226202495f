#pragma once
// NormalRun: the mover of units that keep their navigation agent but never walk it through
// the mover (their state machine drives the agent itself, or they stand still).

#include "engine/core/TypeInfo.h"
#include "game/units/IAgentMoveAble.h"

namespace lh {

class NormalRun : public Component, public IAgentMoveAble {
  LH_COMPONENT(NormalRun, Component)
 public:
  static void describe(FieldTable<NormalRun>&) {}

  NavMeshAgent* agent() const override { return agent_.get(); }
  void setAgent(NavMeshAgent* a) override;
  void StartMove() override {}
  void Move(Transform&) override {}
  void StopMove() override {}
  void SetPriority(int) override {}

  void start() override;

 private:
  Ref<NavMeshAgent> agent_;
};

}  // namespace lh
