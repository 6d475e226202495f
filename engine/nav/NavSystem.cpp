/*
 * Keeps scene objects and the agents simulated by NavWorld in step. In each frame waiting meshes
 * are built first, then prepare carries settings and outside moves from the objects to the
 * simulation, the simulation advances, and place writes the results back. Each agent remembers the
 * settings last sent and the position last written, which is how changes made by other code are
 * noticed. Only one surface's mesh is in use at a time, the one installed last.
 */
#include "engine/nav/NavSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace lh {
namespace {

// A long frame (a slow machine, a fast battle speed) is walked in slices no longer than this,
// so that avoidance never sees agents jump through each other.
constexpr float kMaxSlice = 0.05f;

// Exact comparison on purpose, as any change should be sent. A field added to NavAgentParams must
// be added here as well, or changing it at run time would go unnoticed.
bool sameParams(const NavAgentParams& a, const NavAgentParams& b) {
  return a.radius == b.radius && a.height == b.height && a.speed == b.speed &&
         a.acceleration == b.acceleration && a.stoppingDistance == b.stoppingDistance &&
         a.autoBraking == b.autoBraking && a.avoidancePriority == b.avoidancePriority &&
         a.obstacleAvoidance == b.obstacleAvoidance;
}

}  // namespace

NavSystem::NavSystem() { order = 100; }

void NavSystem::registerTypes() {
  TypeInfo::registerType<NavMeshAgent>();
  TypeInfo::registerType<NavMeshSurface>();
}

// Waiting meshes are built first so that the agent can be placed on the ground straight away. The
// simulation works at ground level: an object at height 1.5 with a baseOffset of 1 is added at
// 0.5, and place adds the offset back.
void NavSystem::add(NavMeshAgent& agent) {
  buildPending();
  const glm::vec3 at = agent.transform().position() - glm::vec3(0, agent.baseOffset, 0);
  agent.synced_ = agent.params();
  agent.agent_ = nav_.addAgent(at, agent.synced_);
  agent.wrote_ = false;
  agents_.emplace_back(&agent);
}

// Clears the agent's handle and, in the same sweep, drops references whose agent no longer exists.
void NavSystem::remove(NavMeshAgent& agent) {
  nav_.removeAgent(agent.agent_);
  agent.agent_ = {};
  agents_.erase(std::remove_if(agents_.begin(), agents_.end(),
                               [&](const Ref<NavMeshAgent>& r) { return !r || r.get() == &agent; }),
                agents_.end());
}

void NavSystem::prepare(NavMeshAgent& agent) {
  buildPending();
  const NavAgentParams p = agent.params();
  if (!sameParams(p, agent.synced_)) {
    nav_.setParams(agent.agent_, p);
    // Stores the values as sent, not as NavWorld clamps them; comparing with clamped values would
    // resend an out-of-range setting every frame.
    agent.synced_ = p;
  }
  // Code moved the object itself: the agent follows, keeping its destination.
  const glm::vec3 now = agent.transform().position();
  // Compared only after place has written a position. The small tolerance keeps rounding in the
  // transform from passing as a move.
  if (agent.wrote_ && glm::length(now - agent.written_) > 1e-3f) {
    // Read before the warp, which drops the path.
    const bool hadPath = nav_.hasPath(agent.agent_);
    const glm::vec3 destination = nav_.destination(agent.agent_);
    nav_.warp(agent.agent_, now - glm::vec3(0, agent.baseOffset, 0));
    if (hadPath) nav_.setDestination(agent.agent_, destination);
    agent.wrote_ = false;
  }
}

// Leaves the object alone while the agent is off the mesh. With dt at 0 only the position is
// written, which is what install relies on.
void NavSystem::place(NavMeshAgent& agent, float dt) {
  if (!agent.updatePosition || !nav_.isOnNavMesh(agent.agent_)) return;
  Transform& t = agent.transform();
  const glm::vec3 p = nav_.position(agent.agent_) + glm::vec3(0, agent.baseOffset, 0);
  t.setPosition(p);
  // Read back from the transform rather than copied from p, so that prepare compares like with
  // like.
  agent.written_ = t.position();
  agent.wrote_ = true;
  if (!agent.updateRotation || dt <= 0.0f) return;
  const glm::vec3 v = nav_.velocity(agent.agent_);
  // Squared speed: below 0.1 units per second the direction is too unsteady to turn towards.
  if (v.x * v.x + v.z * v.z < 0.01f) return;
  // Turn about the vertical towards the walking direction, no faster than angularSpeed.
  const glm::quat target = glm::angleAxis(std::atan2(v.x, v.z), glm::vec3(0, 1, 0));
  const glm::quat current = t.rotation();
  // A quaternion and its negative are the same rotation, so the absolute value picks the shorter
  // turn; the cap keeps rounding from pushing acos out of its domain.
  const float cosHalf = std::min(1.0f, std::fabs(glm::dot(current, target)));
  const float angle = glm::degrees(2.0f * std::acos(cosHalf));
  const float stepDeg = agent.angularSpeed * dt;
  // With 90 degrees to go, an angularSpeed of 360 and a dt of 0.05, the step is 18 degrees and
  // slerp covers 0.2 of the turn.
  t.setRotation(angle <= stepDeg || angle < 1e-3f ? target : glm::slerp(current, target, stepDeg / angle));
}

void NavSystem::frame(World& world) {
  buildPending();
  for (const Ref<NavMeshAgent>& r : agents_)
    if (NavMeshAgent* a = r.get()) prepare(*a);
  const float dt = world.clock().deltaTime;
  // With time paused, settings and moves made by code have already been passed on; only walking is
  // skipped.
  if (dt <= 0.0f) return;
  // A dt of 0.12 gives 3 slices of 0.04 each.
  const int slices = std::max(1, static_cast<int>(std::ceil(dt / kMaxSlice)));
  for (int i = 0; i < slices; ++i) nav_.update(dt / static_cast<float>(slices));
  for (const Ref<NavMeshAgent>& r : agents_)
    if (NavMeshAgent* a = r.get()) place(*a, dt);
}

void NavSystem::requestBuild(NavMeshSurface& surface) { pending_.emplace_back(&surface); }

void NavSystem::buildPending() {
  if (pending_.empty()) return;
  std::vector<Ref<NavMeshSurface>> waiting;
  // The list is emptied before building, so a request made during a build waits for the next call
  // instead of disturbing this loop.
  waiting.swap(pending_);
  for (const Ref<NavMeshSurface>& r : waiting)
    if (NavMeshSurface* s = r.get(); s && s->isActiveAndEnabled()) s->buildNavMesh();
}

// NavWorld puts every live agent on the new mesh and forgets its path; the loop then moves the
// objects to match at once.
void NavSystem::install(NavMeshSurface& surface, std::shared_ptr<const NavSurface> mesh) {
  owner_ = &surface;
  nav_.setSurface(std::move(mesh));
  for (const Ref<NavMeshAgent>& r : agents_)
    if (NavMeshAgent* a = r.get()) place(*a);
}

void NavSystem::surfaceGone(NavMeshSurface& surface) {
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                [&](const Ref<NavMeshSurface>& r) { return !r || r.get() == &surface; }),
                 pending_.end());
  // A surface replaced by a newer one can go without effect on the agents; only the current owner
  // takes the mesh with it.
  if (owner_.get() == &surface) {
    owner_.reset();
    nav_.setSurface(nullptr);
  }
}

}  // namespace lh
