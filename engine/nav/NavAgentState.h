#pragma once
// NavAgentState: everything the navigation keeps for one agent: its settings, its path corridor
// and wall outline, where it is and how it moves, and what the crowd around it looks like.
// Shared by NavWorld (paths, placement) and CrowdMotion (moving the crowd); not for game code.

#include "engine/nav/NavAgentParams.h"

#include <DetourLocalBoundary.h>
#include <DetourNavMesh.h>
#include <DetourPathCorridor.h>

#include <glm/vec3.hpp>

#include <cmath>
#include <cstdint>

namespace lh {

inline constexpr int kNavMaxPath = 256;      // polygons in a corridor
inline constexpr int kNavMaxCorners = 4;     // corners looked ahead when steering
inline constexpr int kNavMaxNeighbours = 6;  // agents an agent steers round at once
// Within this distance of its destination an agent has arrived, world units.
inline constexpr float kNavArriveTolerance = 0.05f;

inline float navDistance2D(const glm::vec3& a, const glm::vec3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

struct NavAgentState {
  NavAgentParams params;
  dtPathCorridor corridor;
  dtLocalBoundary boundary;
  glm::vec3 position{0.0f};  // on the mesh while onMesh
  glm::vec3 velocity{0.0f};
  glm::vec3 desiredVelocity{0.0f};
  glm::vec3 newVelocity{0.0f};
  glm::vec3 displacement{0.0f};
  glm::vec3 stepStart{0.0f};  // where the current update began
  glm::vec3 madeVelocity{0.0f};  // the way made in the last update, per second
  glm::vec3 destination{0.0f};  // as asked
  glm::vec3 plannedFrom{0.0f};  // destination of the last full plan
  float corners[kNavMaxCorners * 3] = {};
  unsigned char cornerFlags[kNavMaxCorners] = {};
  dtPolyRef cornerPolys[kNavMaxCorners] = {};
  int cornerCount = 0;
  // The nearest agents it gives way to (as important or more), nearest first.
  uint32_t neighbours[kNavMaxNeighbours] = {};
  float neighbourDist2[kNavMaxNeighbours] = {};
  int neighbourCount = 0;
  // The nearest agents of any importance it stands against, for pushing apart.
  uint32_t contacts[kNavMaxNeighbours] = {};
  float contactDist2[kNavMaxNeighbours] = {};
  int contactCount = 0;
  float topologyTimer = 0;
  int visibilityCountdown = 0;
  NavPathStatus status = NavPathStatus::Complete;
  bool hasPath = false;
  bool stopped = false;
  bool onMesh = false;
  bool arrived = false;
  // Queued behind agents that reached the same destination: it waits instead of pushing.
  bool settled = false;
  glm::vec3 lastChoice{0.0f};  // velocity the sampler settled on last time
  float holdTimer = 0;         // seconds left standing after a turned-back choice
  bool alive = false;
  uint32_t generation = 1;
  uint32_t slot = 0;  // its index in the world's list

  NavAgentState() { corridor.init(kNavMaxPath); }
};

}  // namespace lh
