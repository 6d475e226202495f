/*
 * Passes the enemy's movement orders to its navigation agent; each call does nothing when there is
 * no agent. Move chooses between the agent's own pathfinding and a hand-made step by the status of
 * the current path.
 */
#include "game/units/EnemyRun.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

#include <glm/geometric.hpp>

namespace lh {

LH_DEFINE_COMPONENT(EnemyRun)

void EnemyRun::setAgent(NavMeshAgent* a) { _agent = a; }

void EnemyRun::awake() {
  // An agent given through setAgent before waking is kept.
  if (!_agent) _agent = gameObject().getComponent<NavMeshAgent>();
}

void EnemyRun::StartMove() {
  if (NavMeshAgent* a = _agent.get()) a->setStopped(false);
}

void EnemyRun::StopMove() {
  if (NavMeshAgent* a = _agent.get()) a->setStopped(true);
}

void EnemyRun::SetPriority(int priority) {
  if (NavMeshAgent* a = _agent.get()) a->avoidancePriority = priority;
}

void EnemyRun::Move(Transform& target) {
  NavMeshAgent* a = _agent.get();
  if (!a) return;
  if (a->pathStatus() == NavPathStatus::Complete) {
    a->setDestination(target.position());
    return;
  }
  const glm::vec3 from = transform().position();
  glm::vec3 dir = target.position() - from;
  // Height is dropped so that the whole step goes into ground distance.
  dir.y = 0;
  const float length = glm::length(dir);
  // Standing on the target gives a zero direction instead of a division by zero.
  dir = length < 1e-5f ? glm::vec3(0) : dir / length;
  // At speed 3 a 0.02 s frame steps 0.06 units.
  const glm::vec3 candidate = from + dir * a->speed * time().deltaTime;
  // The step itself, not the mesh point found, so the enemy keeps its line.
  if (NavMesh::samplePosition(candidate, a->height * 2)) a->warp(candidate);
}

}  // namespace lh
