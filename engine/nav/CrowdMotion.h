#pragma once
// CrowdMotion: moves the agents of a NavWorld one update on: each steers along its corridor,
// samples a velocity round its neighbours (Detour's obstacle avoidance), is pushed apart from
// those it overlaps and slides along walls.
//
// Priority decides who gives way: an agent steers round and is pushed by agents as important
// as itself or more, and ignores less important ones, which must make room for it (unless one
// is wedged so deep into it that both must give). Neighbours come from a grid of our own; an
// agent whose straight course is clear skips the velocity sampling that dominates crowd time;
// agents queued behind others that reached the same place wait instead of pushing; an agent
// boxed in does not dither between crawls.

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class dtNavMeshQuery;
class dtObstacleAvoidanceQuery;
class dtQueryFilter;

namespace lh {

struct NavAgentState;

class CrowdMotion {
 public:
  using Agents = std::vector<std::unique_ptr<NavAgentState>>;

  CrowdMotion();
  ~CrowdMotion();
  CrowdMotion(const CrowdMotion&) = delete;
  CrowdMotion& operator=(const CrowdMotion&) = delete;

  // The ground the agents can stand on (the mesh's box), for the neighbour grid.
  void setArea(const glm::vec3& min, const glm::vec3& max);
  // Moves the `active` agents (indices into `agents`, all on the mesh) over `dt` seconds.
  void update(Agents& agents, const std::vector<uint32_t>& active, dtNavMeshQuery* query,
              const dtQueryFilter* filter, float dt);
  // Spreads a new agent's periodic work (shortcuts, corridor repairs) over the updates.
  static void stagger(NavAgentState& a, uint32_t index);
  // How many agents sampled velocities in the last update (the rest had a clear course).
  int lastSampled() const { return lastSampled_; }

 private:
  NavAgentState& at(uint32_t i) { return *(*agents_)[i]; }
  const NavAgentState& at(uint32_t i) const { return *(*agents_)[i]; }
  void buildNeighbourGrid();
  void findNeighbours(uint32_t index);
  void steer(NavAgentState& a, float dt);
  bool queuedBehindArrivals(const NavAgentState& a, const glm::vec3& end, float toEnd) const;
  bool courseIsClear(const NavAgentState& a) const;
  void avoid(NavAgentState& a, float dt);
  void separateAgents();

  // What the neighbour search needs of an agent, kept together cell by cell.
  struct GridEntry {
    float x, y, z;
    float halfHeight;
    float radius;
    int priority;
    uint32_t index;
  };

  Agents* agents_ = nullptr;                     // during an update
  const std::vector<uint32_t>* active_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  const dtQueryFilter* filter_ = nullptr;
  dtObstacleAvoidanceQuery* avoidance_ = nullptr;
  float gridX_ = 0, gridZ_ = 0, cellSize_ = 2;  // neighbour grid over x and z, world units
  int nx_ = 1, nz_ = 1;
  std::vector<uint32_t> cellStart_, fill_;
  std::vector<GridEntry> cellAgents_;
  int lastSampled_ = 0;
};

}  // namespace lh
