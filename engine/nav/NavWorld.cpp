/*
 * Holds the agents, plans their paths with Detour and hands them to the crowd simulation, which
 * moves them. Agents live in reusable slots and are reached through ids that carry a generation,
 * so an old id finds nothing instead of a newcomer. An agent on the mesh owns a corridor, the run
 * of polygons from its position to its target; setDestination fills or adjusts it and update lets
 * the crowd follow it. Corridors refer to polygons of the current mesh, so changing the surface
 * drops all paths and places every agent anew.
 */
#include "engine/nav/NavWorld.h"

#include "engine/core/Log.h"
#include "engine/nav/NavAgentState.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace lh {
namespace {

constexpr int kMaxQueryNodes = 2048;    // A* node pool
constexpr float kRetargetDrift = 2.0f;  // a moving destination is re-planned past this
// A destination this close (horizontally) to the mesh counts as on it.
constexpr float kOnMeshTolerance = 0.1f;
// Half sizes of the search box around a destination: 2 units sideways and 4 up or down. The wide
// box is a second try, used by planPath only.
const float kDestinationExtents[3] = {2.0f, 4.0f, 2.0f};
const float kWideDestinationExtents[3] = {10.0f, 20.0f, 10.0f};

}  // namespace

// The query is allocated once and initialised again for each mesh. The default filter accepts
// polygons with any flag set, which NavSurface gives to walkable ones.
NavWorld::NavWorld() {
  query_ = dtAllocNavMeshQuery();
  filter_ = new dtQueryFilter();
}

NavWorld::~NavWorld() {
  delete filter_;
  dtFreeNavMeshQuery(query_);
}

bool NavWorld::hasMesh() const { return surface_ && !surface_->empty(); }

// Null is allowed and leaves the world without a mesh. Holding the shared pointer is essential, as
// the query keeps only a raw pointer to the mesh inside it.
void NavWorld::setSurface(std::shared_ptr<const NavSurface> surface) {
  surface_ = std::move(surface);
  if (hasMesh() && dtStatusFailed(query_->init(surface_->mesh(), kMaxQueryNodes))) {
    log::error("navigation: cannot query the new mesh");
    // Without a usable query the mesh counts as missing, so the loop below takes the agents off
    // it.
    surface_.reset();
  }
  if (hasMesh()) {
    // The cast selects the const overload of getTile, the one Detour makes public. Tile 0 is
    // enough because NavSurface builds a single tile.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(surface_->mesh())->getTile(0);
    const float* lo = tile->header->bmin;
    const float* hi = tile->header->bmax;
    crowd_.setArea({lo[0], lo[1], lo[2]}, {hi[0], hi[1], hi[2]});
  }
  // Destinations are not planned again here; callers have to set them anew after a mesh change.
  for (auto& a : agents_) {
    if (!a || !a->alive) continue;
    a->hasPath = false;
    a->status = NavPathStatus::Complete;
    placeOnMesh(*a, a->position);
  }
}

// The nearest walkable point within maxDistance, or nothing without a mesh, with no hit, or for a
// negative or NaN distance.
std::optional<glm::vec3> NavWorld::samplePosition(const glm::vec3& point, float maxDistance) const {
  if (!hasMesh() || !(maxDistance >= 0.0f)) return std::nullopt;
  const float ext[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(query_->findNearestPoly(&point.x, ext, filter_, &ref, nearest)) || !ref)
    return std::nullopt;
  const glm::vec3 found(nearest[0], nearest[1], nearest[2]);
  // The search covers a box, whose corners lie farther out than its sides: with a distance of 1 it
  // reaches 1.73 units. This cuts the result back to a sphere.
  if (glm::length(found - point) > maxDistance) return std::nullopt;
  return found;
}

// Plans between two free points without touching any agent. Corners come back empty when the
// result is Invalid; a Partial result leads as near to the target as the mesh allows.
NavPathStatus NavWorld::calculatePath(const glm::vec3& from, const glm::vec3& to,
                                      std::vector<glm::vec3>& corners) const {
  corners.clear();
  if (!hasMesh()) return NavPathStatus::Invalid;
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  query_->findNearestPoly(&from.x, kDestinationExtents, filter_, &startRef, start);
  query_->findNearestPoly(&to.x, kDestinationExtents, filter_, &endRef, end);
  if (!startRef || !endRef) return NavPathStatus::Invalid;
  dtPolyRef path[kNavMaxPath];
  int n = 0;
  const dtStatus st = query_->findPath(startRef, endRef, start, end, filter_, path, &n, kNavMaxPath);
  if (dtStatusFailed(st) || n == 0) return NavPathStatus::Invalid;
  // Also true when the route needs more polygons than the buffer holds, since the last one is then
  // not the end polygon.
  const bool partial = (st & DT_PARTIAL_RESULT) || path[n - 1] != endRef;
  // The route stops short, so its end moves to the point of the last polygon that is nearest to
  // the wish.
  if (path[n - 1] != endRef) query_->closestPointOnPoly(path[n - 1], &to.x, end, nullptr);
  float straight[kNavMaxPath * 3];
  int ns = 0;
  query_->findStraightPath(start, end, path, n, straight, nullptr, nullptr, &ns, kNavMaxPath);
  for (int i = 0; i < ns; ++i) corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
  const glm::vec3 reached(end[0], end[1], end[2]);
  const bool offMesh = navDistance2D(reached, to) > kOnMeshTolerance;
  return partial || offMesh ? NavPathStatus::Partial : NavPathStatus::Complete;
}

// --- agents -----------------------------------------------------------------------------------

NavWorld::Agent* NavWorld::agentAt(NavAgentId id) {
  if (!id.valid() || id.index >= agents_.size()) return nullptr;
  Agent* a = agents_[id.index].get();
  return a && a->alive && a->generation == id.generation ? a : nullptr;
}
const NavWorld::Agent* NavWorld::agentAt(NavAgentId id) const {
  return const_cast<NavWorld*>(this)->agentAt(id);
}

// Makes the agent objects in advance, so that addAgent can take one without allocating until count
// slots are used.
void NavWorld::reserveAgents(size_t count) {
  agents_.reserve(count);
  freeAgents_.reserve(count);
  while (agents_.size() + spareAgents_.size() < count) spareAgents_.push_back(std::make_unique<Agent>());
}

// Takes a freed slot first, then a spare object, and allocates only when there is neither. An
// agent that finds no mesh nearby still gets a valid id but stays off the mesh.
NavAgentId NavWorld::addAgent(const glm::vec3& position, const NavAgentParams& params) {
  uint32_t index;
  if (!freeAgents_.empty()) {
    index = freeAgents_.back();
    freeAgents_.pop_back();
  } else {
    index = static_cast<uint32_t>(agents_.size());
    if (spareAgents_.empty()) {
      agents_.push_back(std::make_unique<Agent>());
    } else {
      agents_.push_back(std::move(spareAgents_.back()));
      spareAgents_.pop_back();
    }
  }
  Agent& a = *agents_[index];
  // The object is rebuilt in place, which clears what the former agent left behind. Only the
  // generation is carried over, or old ids could match again.
  const uint32_t generation = a.generation;
  a.~Agent();
  new (&a) Agent();
  a.generation = generation;
  a.slot = index;
  a.alive = true;
  CrowdMotion::stagger(a, index);
  // Goes through the id, so generation and alive must be set by now. Placement comes after it
  // because the search reach depends on the height.
  setParams({index, generation}, params);
  placeOnMesh(a, position);
  ++liveAgents_;
  return {index, generation};
}

void NavWorld::removeAgent(NavAgentId id) {
  Agent* a = agentAt(id);
  if (!a) return;
  a->alive = false;
  // If slot 3 had generation 1, it is now 2, and a kept id {3, 1} finds nothing. A counter that
  // wraps round skips 0.
  if (++a->generation == 0) a->generation = 1;
  freeAgents_.push_back(id.index);
  --liveAgents_;
}

bool NavWorld::alive(NavAgentId id) const { return agentAt(id) != nullptr; }

const NavAgentParams* NavWorld::params(NavAgentId id) const {
  const Agent* a = agentAt(id);
  return a ? &a->params : nullptr;
}

// Brings values into the range the simulation can work with, so params may return something else
// than was passed: a priority of 120 is stored as 99, a radius of 0 as 0.01.
void NavWorld::setParams(NavAgentId id, const NavAgentParams& p) {
  Agent* a = agentAt(id);
  if (!a) return;
  a->params = p;
  a->params.radius = std::max(p.radius, 0.01f);
  a->params.height = std::max(p.height, 0.01f);
  a->params.speed = std::max(p.speed, 0.0f);
  a->params.acceleration = std::max(p.acceleration, 0.01f);
  a->params.stoppingDistance = std::max(p.stoppingDistance, 0.0f);
  a->params.avoidancePriority = std::clamp(p.avoidancePriority, 0, 99);
}

void NavWorld::setSpeed(NavAgentId id, float speed) {
  if (Agent* a = agentAt(id)) a->params.speed = std::max(speed, 0.0f);
}

void NavWorld::setAvoidancePriority(NavAgentId id, int priority) {
  if (Agent* a = agentAt(id)) a->params.avoidancePriority = std::clamp(priority, 0, 99);
}

// Stops the agent and snaps it to the nearest polygon. If there is none it stays at the given
// point with onMesh false. The path fields are left alone, so callers clear hasPath themselves.
void NavWorld::placeOnMesh(Agent& a, const glm::vec3& position) {
  a.position = position;
  a.velocity = a.desiredVelocity = a.newVelocity = a.madeVelocity = glm::vec3(0.0f);
  a.cornerCount = 0;
  a.boundary.reset();
  a.onMesh = false;
  if (!hasMesh()) return;
  // A height of 2 searches 4 units each way; small agents still get 1 unit.
  const float reach = std::max(2.0f * a.params.height, 1.0f);
  const float ext[3] = {reach, reach, reach};
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(query_->findNearestPoly(&position.x, ext, filter_, &ref, nearest)) || !ref)
    return;
  a.corridor.reset(ref, nearest);
  a.position = glm::vec3(nearest[0], nearest[1], nearest[2]);
  a.onMesh = true;
}

// Plans from the agent's polygon and always records the destination, even when it returns false. A
// Partial path counts as success.
bool NavWorld::planPath(Agent& a, const glm::vec3& dest) {
  a.destination = dest;
  // The destination as it was when planned; setDestination measures later drift from here.
  a.plannedFrom = dest;
  a.arrived = false;
  a.settled = false;
  a.holdTimer = 0.0f;
  a.cornerCount = 0;
  dtPolyRef endRef = 0;
  float end[3];
  if (a.onMesh) {
    query_->findNearestPoly(&dest.x, kDestinationExtents, filter_, &endRef, end);
    // Only when nothing lies close by, so a nearby spot is preferred over one found in the wide
    // box.
    if (!endRef) query_->findNearestPoly(&dest.x, kWideDestinationExtents, filter_, &endRef, end);
  }
  dtPolyRef path[kNavMaxPath];
  int n = 0;
  dtStatus st = DT_FAILURE;
  if (endRef) {
    st = query_->findPath(a.corridor.getFirstPoly(), endRef, a.corridor.getPos(), end, filter_,
                          path, &n, kNavMaxPath);
  }
  if (!endRef || dtStatusFailed(st) || n == 0) {
    a.hasPath = false;
    a.status = NavPathStatus::Invalid;
    // Shrinks the corridor to where the agent stands, so nothing of the former route is left to
    // follow.
    if (a.onMesh) a.corridor.reset(a.corridor.getFirstPoly(), &a.position.x);
    return false;
  }
  const bool partial = (st & DT_PARTIAL_RESULT) || path[n - 1] != endRef;
  if (path[n - 1] != endRef) query_->closestPointOnPoly(path[n - 1], &dest.x, end, nullptr);
  a.corridor.setCorridor(end, path, n);
  const glm::vec3 reached(end[0], end[1], end[2]);
  // Height matters as well: for an agent of height 2, a destination 5 units above the point
  // reached is Partial even if it lies straight overhead.
  const bool offMesh = navDistance2D(reached, dest) > kOnMeshTolerance ||
                       std::fabs(reached.y - dest.y) > a.params.height;
  a.status = partial || offMesh ? NavPathStatus::Partial : NavPathStatus::Complete;
  a.hasPath = true;
  return true;
}

bool NavWorld::setDestination(NavAgentId id, const glm::vec3& destination) {
  Agent* a = agentAt(id);
  if (!a) return false;
  if (!a->onMesh) {
    log::warn("navigation: an agent off the mesh was given a destination");
    a->hasPath = false;
    a->status = NavPathStatus::Invalid;
    a->destination = destination;
    return false;
  }
  // A destination that drifts a little (a walking target) slides the corridor's end along
  // the mesh instead of planning the whole path again.
  if (a->hasPath && a->status == NavPathStatus::Complete &&
      navDistance2D(destination, a->plannedFrom) < kRetargetDrift) {
    if (destination == a->destination) return true;
    if (a->corridor.moveTargetPosition(&destination.x, query_, filter_)) {
      const float* t = a->corridor.getTarget();
      // Sliding along the mesh can be stopped by a wall. If the end did not get to the
      // destination, the full plan below takes over.
      if (navDistance2D(glm::vec3(t[0], t[1], t[2]), destination) <= kOnMeshTolerance) {
        a->destination = destination;
        // An agent that had arrived sets off again only if the target has moved out of its arrival
        // tolerance.
        if (a->arrived && navDistance2D(a->position, destination) > kNavArriveTolerance) a->arrived = false;
        return true;
      }
    }
  }
  return planPath(*a, destination);
}

// Complete here means no more than that nothing failed; hasPath tells whether there is a path.
void NavWorld::resetPath(NavAgentId id) {
  Agent* a = agentAt(id);
  if (!a) return;
  a->hasPath = false;
  a->status = NavPathStatus::Complete;
  a->cornerCount = 0;
  a->arrived = false;
  if (a->onMesh) a->corridor.reset(a->corridor.getFirstPoly(), &a->position.x);
}

// Drops the path but keeps settings and the stopped flag. False means no mesh was near enough or
// the id was stale.
bool NavWorld::warp(NavAgentId id, const glm::vec3& position) {
  Agent* a = agentAt(id);
  if (!a) return false;
  a->hasPath = false;
  a->status = NavPathStatus::Complete;
  a->arrived = false;
  placeOnMesh(*a, position);
  return a->onMesh;
}

// The path is kept while stopped, so clearing the flag needs no new plan.
void NavWorld::setStopped(NavAgentId id, bool stopped) {
  if (Agent* a = agentAt(id)) a->stopped = stopped;
}

// From here on the getters answer a stale id with a neutral value: false, Invalid or a zero
// vector. A zero position therefore does not prove that an agent stands at the origin.
bool NavWorld::isStopped(NavAgentId id) const {
  const Agent* a = agentAt(id);
  return a && a->stopped;
}
bool NavWorld::hasPath(NavAgentId id) const {
  const Agent* a = agentAt(id);
  return a && a->hasPath;
}
NavPathStatus NavWorld::pathStatus(NavAgentId id) const {
  const Agent* a = agentAt(id);
  return a ? a->status : NavPathStatus::Invalid;
}
glm::vec3 NavWorld::destination(NavAgentId id) const {
  const Agent* a = agentAt(id);
  return a ? a->destination : glm::vec3(0.0f);
}
glm::vec3 NavWorld::position(NavAgentId id) const {
  const Agent* a = agentAt(id);
  return a ? a->position : glm::vec3(0.0f);
}
glm::vec3 NavWorld::velocity(NavAgentId id) const {
  const Agent* a = agentAt(id);
  return a ? a->madeVelocity : glm::vec3(0.0f);
}
glm::vec3 NavWorld::desiredVelocity(NavAgentId id) const {
  const Agent* a = agentAt(id);
  return a ? a->desiredVelocity : glm::vec3(0.0f);
}
bool NavWorld::isOnNavMesh(NavAgentId id) const {
  const Agent* a = agentAt(id);
  return a && a->onMesh;
}

// Horizontal length along the next corners of the path. Returns 0 without a path and infinity when
// the end lies beyond the corners looked at, so a caller testing for a small distance must check
// hasPath too.
float NavWorld::remainingDistance(NavAgentId id) const {
  const Agent* a = agentAt(id);
  if (!a || !a->hasPath || !a->onMesh) return 0.0f;
  // After arrival the straight distance to the target is enough.
  if (a->arrived) return navDistance2D(a->position, glm::vec3(a->corridor.getTarget()[0], 0, a->corridor.getTarget()[2]));
  float corners[kNavMaxCorners * 3];
  unsigned char flags[kNavMaxCorners];
  dtPolyRef polys[kNavMaxCorners];
  // findCorners only reads the corridor.
  const int n = const_cast<dtPathCorridor&>(a->corridor).findCorners(corners, flags, polys, kNavMaxCorners, query_, filter_);
  float total = 0.0f;
  glm::vec3 from = a->position;
  for (int i = 0; i < n; ++i) {
    const glm::vec3 c(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    total += navDistance2D(from, c);
    from = c;
  }
  // The last corner found is not the end of the path, so the sum would be too short to report.
  if (n > 0 && !(flags[n - 1] & DT_STRAIGHTPATH_END)) return std::numeric_limits<float>::infinity();
  return total;
}

// --- update ----------------------------------------------------------------------------------

void NavWorld::update(float dt) {
  if (!hasMesh() || !(dt > 0.0f)) return;
  active_.clear();
  for (uint32_t i = 0; i < agents_.size(); ++i) {
    const Agent* a = agents_[i].get();
    if (a && a->alive && a->onMesh) active_.push_back(i);
  }
  crowd_.update(agents_, active_, query_, filter_, dt);
}

}  // namespace lh
