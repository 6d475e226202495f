/*
 * Connects the component to the agent that NavSystem keeps for it. Enabling adds the component to
 * the system and disabling removes it; in between, the methods look the system up on each call and
 * pass the handle agent_ to its nav object. No path or velocity is stored here, so the getters
 * read the navigation's own state and fall back to a fixed answer or the object's position when
 * the system is missing.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"

namespace lh {

LH_DEFINE_COMPONENT(NavMeshAgent)

void NavMeshAgent::describe(FieldTable<NavMeshAgent>& f) {
  f.field("speed", &NavMeshAgent::speed)
      .field("angularSpeed", &NavMeshAgent::angularSpeed)
      .field("acceleration", &NavMeshAgent::acceleration)
      .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .field("autoBraking", &NavMeshAgent::autoBraking)
      .field("radius", &NavMeshAgent::radius)
      .field("height", &NavMeshAgent::height)
      .field("baseOffset", &NavMeshAgent::baseOffset)
      .field("avoidancePriority", &NavMeshAgent::avoidancePriority)
      .field("obstacleAvoidance", &NavMeshAgent::obstacleAvoidance)
      .field("updatePosition", &NavMeshAgent::updatePosition)
      .field("updateRotation", &NavMeshAgent::updateRotation);
}

// Copies just the settings the navigation takes per agent. angularSpeed, baseOffset,
// updatePosition and updateRotation have no counterpart in NavAgentParams, so they stay on the
// component.
NavAgentParams NavMeshAgent::params() const {
  NavAgentParams p;
  p.radius = radius;
  p.height = height;
  p.speed = speed;
  p.acceleration = acceleration;
  p.stoppingDistance = stoppingDistance;
  p.autoBraking = autoBraking;
  p.avoidancePriority = avoidancePriority;
  p.obstacleAvoidance = obstacleAvoidance;
  return p;
}

void NavMeshAgent::onEnable() { world().system<NavSystem>().add(*this); }

void NavMeshAgent::onDisable() {
  // A lookup that may come back null, unlike in onEnable: with no system there is nothing to
  // leave.
  if (NavSystem* s = world().findSystem<NavSystem>()) s->remove(*this);
}

bool NavMeshAgent::setDestination(const glm::vec3& target) {
  NavSystem* s = world().findSystem<NavSystem>();
  // A handle of generation 0 means no agent, so the request is refused with a warning and not kept
  // for later.
  if (!s || !agent_.valid()) {
    log::warn("navigation: \"{}\" was given a destination while its agent is off", gameObject().name());
    return false;
  }
  // The component goes through prepare before the path is planned, the same order as in warp.
  s->prepare(*this);
  return s->nav().setDestination(agent_, target);
}

glm::vec3 NavMeshAgent::destination() const {
  const NavSystem* s = world().findSystem<NavSystem>();
  // Without an agent the object's own position is returned, so a caller measuring the way left
  // from the object gets 0.
  return s && agent_.valid() ? s->nav().destination(agent_) : transform().position();
}

bool NavMeshAgent::isStopped() const {
  const NavSystem* s = world().findSystem<NavSystem>();
  return s && s->nav().isStopped(agent_);
}

void NavMeshAgent::setStopped(bool stopped) {
  if (NavSystem* s = world().findSystem<NavSystem>()) s->nav().setStopped(agent_, stopped);
}

NavPathStatus NavMeshAgent::pathStatus() const {
  const NavSystem* s = world().findSystem<NavSystem>();
  return s && agent_.valid() ? s->nav().pathStatus(agent_) : NavPathStatus::Invalid;
}

bool NavMeshAgent::hasPath() const {
  const NavSystem* s = world().findSystem<NavSystem>();
  return s && s->nav().hasPath(agent_);
}

void NavMeshAgent::resetPath() {
  if (NavSystem* s = world().findSystem<NavSystem>()) s->nav().resetPath(agent_);
}

bool NavMeshAgent::warp(const glm::vec3& position) {
  NavSystem* s = world().findSystem<NavSystem>();
  if (!s || !agent_.valid()) return false;
  s->prepare(*this);
  // A refused warp returns before place, so this method then leaves the object where it was.
  if (!s->nav().warp(agent_, position)) return false;
  s->place(*this);
  return true;
}

glm::vec3 NavMeshAgent::velocity() const {
  const NavSystem* s = world().findSystem<NavSystem>();
  return s ? s->nav().velocity(agent_) : glm::vec3(0.0f);
}

glm::vec3 NavMeshAgent::desiredVelocity() const {
  const NavSystem* s = world().findSystem<NavSystem>();
  return s ? s->nav().desiredVelocity(agent_) : glm::vec3(0.0f);
}

float NavMeshAgent::remainingDistance() const {
  const NavSystem* s = world().findSystem<NavSystem>();
  // Also 0 when there is no system, so 0 alone does not prove that the agent has arrived.
  return s ? s->nav().remainingDistance(agent_) : 0.0f;
}

bool NavMeshAgent::isOnNavMesh() const {
  const NavSystem* s = world().findSystem<NavSystem>();
  return s && s->nav().isOnNavMesh(agent_);
}

}  // namespace lh
