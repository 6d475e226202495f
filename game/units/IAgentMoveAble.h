#pragma once
// IAgentMoveAble: a unit's way of walking on the navigation mesh, steered by its state machine.

namespace lh {

class NavMeshAgent;
class Transform;

class IAgentMoveAble {
 public:
  virtual ~IAgentMoveAble() = default;
  virtual NavMeshAgent* agent() const = 0;
  virtual void setAgent(NavMeshAgent* agent) = 0;
  virtual void StartMove() = 0;
  virtual void Move(Transform& target) = 0;
  virtual void StopMove() = 0;
  // Avoidance priority of the agent (lower = more important).
  virtual void SetPriority(int priority) = 0;
};

}  // namespace lh
