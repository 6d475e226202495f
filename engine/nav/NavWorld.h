#pragma once
// NavWorld: navigation on one navigation mesh. It answers mesh queries (nearest point, paths),
// keeps the agents (their paths, their place on the mesh) and has CrowdMotion move them: each
// follows its own path corridor, steers round the others and is kept on the mesh by its
// corridor. Avoidance priority (0-99, lower = more important) decides who gives way.

#include "engine/nav/CrowdMotion.h"
#include "engine/nav/NavAgentParams.h"
#include "engine/nav/NavSurface.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class dtNavMeshQuery;
class dtQueryFilter;

namespace lh {

class NavWorld {
 public:
  NavWorld();
  ~NavWorld();
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  // The mesh agents walk on. Agents are placed on the new mesh at their nearest point and
  // lose their paths; with no mesh they stand still.
  void setSurface(std::shared_ptr<const NavSurface> surface);
  const std::shared_ptr<const NavSurface>& surface() const { return surface_; }
  bool hasMesh() const;

  // The nearest mesh point within `maxDistance` of `point`, if any.
  std::optional<glm::vec3> samplePosition(const glm::vec3& point, float maxDistance) const;
  // The corner points of the shortest walk from `from` to (towards) `to`.
  NavPathStatus calculatePath(const glm::vec3& from, const glm::vec3& to,
                              std::vector<glm::vec3>& corners) const;

  // --- agents
  NavAgentId addAgent(const glm::vec3& position, const NavAgentParams& params = {});
  // Makes room for `count` agents at once, so that adding agents up to it allocates nothing
  // (agents get the same slots as without).
  void reserveAgents(size_t count);
  void removeAgent(NavAgentId id);
  bool alive(NavAgentId id) const;
  size_t agentCount() const { return liveAgents_; }
  const NavAgentParams* params(NavAgentId id) const;
  void setParams(NavAgentId id, const NavAgentParams& params);
  void setSpeed(NavAgentId id, float speed);
  void setAvoidancePriority(NavAgentId id, int priority);

  // Plans a path at once. False when no path can be made (no mesh near the agent or the
  // destination); the status then reads Invalid.
  bool setDestination(NavAgentId id, const glm::vec3& destination);
  void resetPath(NavAgentId id);
  // Moves the agent to the mesh point nearest `position` (within its height), dropping its path.
  bool warp(NavAgentId id, const glm::vec3& position);
  void setStopped(NavAgentId id, bool stopped);

  bool isStopped(NavAgentId id) const;
  bool hasPath(NavAgentId id) const;
  NavPathStatus pathStatus(NavAgentId id) const;
  glm::vec3 destination(NavAgentId id) const;
  glm::vec3 position(NavAgentId id) const;
  // The way the agent made in the last update, per second.
  glm::vec3 velocity(NavAgentId id) const;
  glm::vec3 desiredVelocity(NavAgentId id) const;
  // Along the path's next corners; infinity when the end is beyond them.
  float remainingDistance(NavAgentId id) const;
  bool isOnNavMesh(NavAgentId id) const;

  // One update of `dt` seconds for every agent.
  void update(float dt);

  // How many agents sampled velocities in the last update (the rest had a clear course).
  int lastSampledAgents() const { return crowd_.lastSampled(); }

 private:
  using Agent = NavAgentState;
  Agent* agentAt(NavAgentId id);
  const Agent* agentAt(NavAgentId id) const;
  void placeOnMesh(Agent& a, const glm::vec3& position);
  bool planPath(Agent& a, const glm::vec3& destination);

  std::shared_ptr<const NavSurface> surface_;
  dtNavMeshQuery* query_ = nullptr;
  dtQueryFilter* filter_ = nullptr;
  std::vector<std::unique_ptr<Agent>> agents_;
  std::vector<uint32_t> freeAgents_;
  std::vector<std::unique_ptr<Agent>> spareAgents_;  // made ahead, for slots not made yet
  size_t liveAgents_ = 0;
  std::vector<uint32_t> active_;  // agents on the mesh, this update
  CrowdMotion crowd_;
};

}  // namespace lh
