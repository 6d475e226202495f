#include "engine/nav/CrowdMotion.h"

#include "engine/nav/NavAgentState.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace lh {
namespace {

constexpr int kVisibilityEvery = 4;        // updates between shortcut checks of one agent
constexpr float kTopologyEvery = 0.5f;     // seconds between corridor repairs of one agent
constexpr int kMaxTopologyPerUpdate = 10;  // corridor repairs in one update
constexpr int kCollisionIterations = 4;    // passes that push overlapping agents apart
constexpr float kCollisionResolve = 0.7f;  // share of an overlap undone per pass
constexpr float kSeparationWeight = 2.0f;  // how hard an agent keeps room from those it avoids
constexpr float kNeighbourRange = 8.0f;    // agents looked at, in radii
constexpr float kCourseHorizon = 2.5f;     // seconds ahead a straight course must be clear
constexpr float kBlockedSpeedShare = 0.3f; // sampled speed below this share of the wish: boxed in
constexpr float kBlockedBlend = 0.35f;     // ... then only this share of a new choice is taken
constexpr float kHoldMin = 0.1f;           // seconds an agent stands after turning back, at least
constexpr float kHoldSpread = 0.3f;        // ... and up to this much longer
// Overlap (share of the two radii) past which even a more important agent gives way.
constexpr float kDeepOverlap = 0.1f;

// Earliest time at which a point moving at v from p (relative) comes within r of the origin;
// a negative value when it does not.
float timeToContact(const glm::vec3& p, const glm::vec3& v, float r) {
  const float a = v.x * v.x + v.z * v.z;
  const float b = p.x * v.x + p.z * v.z;
  const float c = p.x * p.x + p.z * p.z - r * r;
  if (c <= 0.0f) return 0.0f;
  if (a < 1e-8f || b >= 0.0f) return -1.0f;
  const float disc = b * b - a * c;
  if (disc < 0.0f) return -1.0f;
  return (-b - std::sqrt(disc)) / a;
}

// Detour's high-quality adaptive sampling (7 directions, 2 rings, 3 refinements).
dtObstacleAvoidanceParams avoidanceParams() {
  dtObstacleAvoidanceParams p{};
  p.velBias = 0.5f;
  p.weightDesVel = 2.0f;
  p.weightCurVel = 0.75f;
  p.weightSide = 0.75f;
  p.weightToi = 2.5f;
  p.horizTime = 2.5f;
  p.gridSize = 33;
  p.adaptiveDivs = 7;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 3;
  return p;
}

}  // namespace

CrowdMotion::CrowdMotion() {
  avoidance_ = dtAllocObstacleAvoidanceQuery();
  avoidance_->init(kNavMaxNeighbours, 8);
}

CrowdMotion::~CrowdMotion() { dtFreeObstacleAvoidanceQuery(avoidance_); }

void CrowdMotion::stagger(NavAgentState& a, uint32_t index) {
  a.visibilityCountdown = static_cast<int>(index % kVisibilityEvery);
  a.topologyTimer = static_cast<float>(index % 10) * (kTopologyEvery / 10.0f);
}

void CrowdMotion::setArea(const glm::vec3& min, const glm::vec3& max) {
  gridX_ = min.x;
  gridZ_ = min.z;
  nx_ = std::clamp(static_cast<int>(std::ceil((max.x - min.x) / cellSize_)), 1, 512);
  nz_ = std::clamp(static_cast<int>(std::ceil((max.z - min.z) / cellSize_)), 1, 512);
}

void CrowdMotion::buildNeighbourGrid() {
  const size_t cells = static_cast<size_t>(nx_) * nz_;
  cellStart_.assign(cells + 1, 0);
  auto cellOf = [&](const glm::vec3& p) {
    const int cx = std::clamp(static_cast<int>((p.x - gridX_) / cellSize_), 0, nx_ - 1);
    const int cz = std::clamp(static_cast<int>((p.z - gridZ_) / cellSize_), 0, nz_ - 1);
    return static_cast<size_t>(cz) * nx_ + cx;
  };
  for (uint32_t i : *active_) ++cellStart_[cellOf(at(i).position) + 1];
  for (size_t c = 1; c <= cells; ++c) cellStart_[c] += cellStart_[c - 1];
  cellAgents_.resize(active_->size());
  fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (uint32_t i : *active_) {
    const NavAgentState& a = at(i);
    cellAgents_[fill_[cellOf(a.position)]++] = {a.position.x, a.position.y, a.position.z,
                                                a.params.height * 0.5f, a.params.radius,
                                                a.params.avoidancePriority, i};
  }
}

namespace {

// Keeps the `max` nearest entries of a list sorted by distance.
void insertNearest(uint32_t* ids, float* dist2, int& count, int max, uint32_t id, float d2) {
  int slot = count;
  if (slot == max) {
    if (d2 >= dist2[max - 1]) return;
    slot = max - 1;
  } else {
    ++count;
  }
  while (slot > 0 && dist2[slot - 1] > d2) {
    ids[slot] = ids[slot - 1];
    dist2[slot] = dist2[slot - 1];
    --slot;
  }
  ids[slot] = id;
  dist2[slot] = d2;
}

}  // namespace

void CrowdMotion::findNeighbours(uint32_t index) {
  NavAgentState& a = at(index);
  a.neighbourCount = 0;
  a.contactCount = 0;
  const float range = a.params.radius * kNeighbourRange;
  const int x0 = std::clamp(static_cast<int>((a.position.x - range - gridX_) / cellSize_), 0, nx_ - 1);
  const int x1 = std::clamp(static_cast<int>((a.position.x + range - gridX_) / cellSize_), 0, nx_ - 1);
  const int z0 = std::clamp(static_cast<int>((a.position.z - range - gridZ_) / cellSize_), 0, nz_ - 1);
  const int z1 = std::clamp(static_cast<int>((a.position.z + range - gridZ_) / cellSize_), 0, nz_ - 1);
  const int myPriority = a.params.avoidancePriority;
  for (int cz = z0; cz <= z1; ++cz) {
    for (int cx = x0; cx <= x1; ++cx) {
      const size_t cell = static_cast<size_t>(cz) * nx_ + cx;
      for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        const GridEntry& b = cellAgents_[k];
        const float dx = b.x - a.position.x, dz = b.z - a.position.z;
        const float d2 = dx * dx + dz * dz;
        if (d2 > range * range || b.index == index) continue;
        if (std::fabs(b.y - a.position.y) >= a.params.height * 0.5f + b.halfHeight) continue;
        const float reach = (a.params.radius + b.radius) * 1.5f;
        if (d2 <= reach * reach)
          insertNearest(a.contacts, a.contactDist2, a.contactCount, kNavMaxNeighbours, b.index, d2);
        // Less important agents make room for this one, never the other way round.
        if (b.priority <= myPriority)
          insertNearest(a.neighbours, a.neighbourDist2, a.neighbourCount, kNavMaxNeighbours, b.index, d2);
      }
    }
  }
}

void CrowdMotion::steer(NavAgentState& a, float dt) {
  a.desiredVelocity = glm::vec3(0.0f);
  if (!a.hasPath || a.stopped) {
    a.cornerCount = 0;
    a.settled = false;
    return;
  }
  a.cornerCount = a.corridor.findCorners(a.corners, a.cornerFlags, a.cornerPolys, kNavMaxCorners,
                                         query_, filter_);
  if (a.cornerCount == 0) return;
  // Shortcuts where the corridor zigzags, now and then rather than every update.
  if (--a.visibilityCountdown <= 0) {
    a.visibilityCountdown = kVisibilityEvery;
    const int target = std::min(1, a.cornerCount - 1);
    a.corridor.optimizePathVisibility(&a.corners[target * 3], a.params.radius * 30.0f, query_, filter_);
  }
  a.topologyTimer += dt;

  const int last = a.cornerCount - 1;
  const bool endInSight = (a.cornerFlags[last] & DT_STRAIGHTPATH_END) != 0;
  const glm::vec3 end(a.corners[last * 3], a.corners[last * 3 + 1], a.corners[last * 3 + 2]);
  const float toEnd = endInSight ? navDistance2D(a.position, end) : std::numeric_limits<float>::infinity();
  const float stopAt = std::max(a.params.stoppingDistance, kNavArriveTolerance);
  // Hysteresis: an agent at its destination does not start again for every small push.
  if (a.arrived && toEnd <= stopAt + a.params.radius * 0.5f) return;
  a.arrived = toEnd <= stopAt;
  if (a.arrived) {
    a.settled = false;
    return;
  }
  // Many agents bound for one place cannot all reach it: the ones that run into others
  // already there wait behind them rather than shove and circle for ever.
  if (endInSight && queuedBehindArrivals(a, end, toEnd)) {
    a.settled = true;
    return;
  }
  a.settled = false;

  // Aim between the next two corners so the agent rounds them smoothly.
  const glm::vec3 c0(a.corners[0], a.position.y, a.corners[2]);
  glm::vec3 dir = c0 - a.position;
  if (a.cornerCount > 1) {
    const int i1 = 1;
    glm::vec3 dir1(a.corners[i1 * 3] - a.position.x, 0.0f, a.corners[i1 * 3 + 2] - a.position.z);
    const float len0 = std::sqrt(dir.x * dir.x + dir.z * dir.z);
    const float len1 = std::sqrt(dir1.x * dir1.x + dir1.z * dir1.z);
    if (len1 > 0.001f) dir1 /= len1;
    dir = glm::vec3(dir.x - dir1.x * len0 * 0.5f, 0.0f, dir.z - dir1.z * len0 * 0.5f);
  }
  dir.y = 0.0f;
  const float len = glm::length(dir);
  if (len < 1e-6f) return;
  dir /= len;
  float speedScale = 1.0f;
  if (a.params.autoBraking && endInSight) {
    const float slowDown = a.params.radius * 2.0f;
    speedScale = std::clamp((toEnd - a.params.stoppingDistance) / slowDown, 0.0f, 1.0f);
  }
  a.desiredVelocity = dir * (a.params.speed * speedScale);

  // Keep a little room from the neighbours it gives way to.
  if (a.neighbourCount > 0) {
    glm::vec3 push(0.0f);
    float weight = 0.0f;
    for (int k = 0; k < a.neighbourCount; ++k) {
      const NavAgentState& b = at(a.neighbours[k]);
      const float range = (a.params.radius + b.params.radius) * 2.0f;
      glm::vec3 diff = a.position - b.position;
      diff.y = 0.0f;
      const float d2 = diff.x * diff.x + diff.z * diff.z;
      if (d2 < 1e-6f || d2 > range * range) continue;
      const float d = std::sqrt(d2);
      const float w = kSeparationWeight * (1.0f - (d / range) * (d / range));
      push += diff * (w / d);
      weight += 1.0f;
    }
    if (weight > 0.0f) {
      a.desiredVelocity += push / weight;
      const float s = glm::length(a.desiredVelocity);
      const float top = a.params.speed * speedScale;
      if (s > top && s > 0.0f) a.desiredVelocity *= top / s;
    }
  }
}

bool CrowdMotion::queuedBehindArrivals(const NavAgentState& a, const glm::vec3& end, float toEnd) const {
  const float tx = end.x - a.position.x, tz = end.z - a.position.z;
  for (int k = 0; k < a.contactCount; ++k) {
    const NavAgentState& b = at(a.contacts[k]);
    if (!(b.arrived || b.settled) || !b.hasPath) continue;
    const float reach = (a.params.radius + b.params.radius) * (a.settled ? 1.25f : 1.05f);
    if (a.contactDist2[k] > reach * reach) continue;
    if (navDistance2D(b.destination, a.destination) > 2.0f * (a.params.radius + b.params.radius)) continue;
    const float bx = b.position.x - a.position.x, bz = b.position.z - a.position.z;
    if (bx * tx + bz * tz <= 0.0f) continue;  // not on the way
    if (navDistance2D(b.position, end) >= toEnd) continue;
    return true;
  }
  return false;
}

bool CrowdMotion::courseIsClear(const NavAgentState& a) const {
  const float horizon = kCourseHorizon;
  for (int k = 0; k < a.neighbourCount; ++k) {
    const NavAgentState& b = at(a.neighbours[k]);
    const glm::vec3 rel = b.position - a.position;
    // Against an equal, each does half the avoiding; a more important one does none.
    const glm::vec3 v = b.params.avoidancePriority == a.params.avoidancePriority
                            ? a.desiredVelocity * 2.0f - a.velocity - b.velocity
                            : a.desiredVelocity - b.velocity;
    const float t = timeToContact(-rel, v, a.params.radius + b.params.radius);
    if (t >= 0.0f && t < horizon) return false;
  }
  return true;
}

void CrowdMotion::avoid(NavAgentState& a, float dt) {
  a.newVelocity = a.desiredVelocity;
  if (a.holdTimer > 0.0f) {
    a.holdTimer -= dt;
    a.newVelocity = a.lastChoice = glm::vec3(0.0f);
    return;
  }
  if (!a.params.obstacleAvoidance || a.neighbourCount == 0 ||
      glm::dot(a.desiredVelocity, a.desiredVelocity) < 1e-8f || courseIsClear(a)) {
    a.lastChoice = a.newVelocity;
    return;
  }
  avoidance_->reset();
  for (int k = 0; k < a.neighbourCount; ++k) {
    const NavAgentState& b = at(a.neighbours[k]);
    glm::vec3 vel = b.velocity;
    // Detour's sampler shares the avoiding between the two; giving a more important agent
    // this velocity makes the whole of it fall on this agent.
    if (b.params.avoidancePriority < a.params.avoidancePriority) vel = b.velocity * 2.0f - a.velocity;
    avoidance_->addCircle(&b.position.x, b.params.radius, &vel.x, &b.desiredVelocity.x);
  }
  for (int s = 0; s < a.boundary.getSegmentCount(); ++s) {
    const float* seg = a.boundary.getSegment(s);
    if (dtTriArea2D(&a.position.x, seg, seg + 3) < 0.0f) continue;
    avoidance_->addSegment(seg, seg + 3);
  }
  static const dtObstacleAvoidanceParams params = avoidanceParams();
  avoidance_->sampleVelocityAdaptive(&a.position.x, a.params.radius, a.params.speed, &a.velocity.x,
                                     &a.desiredVelocity.x, &a.newVelocity.x, &params);
  ++lastSampled_;
  // Boxed in, the sampler's best is a crawl whose direction can flip from one update to the
  // next. An agent whose choice turns back on itself stands for a moment instead (how long
  // varies from agent to agent, so a knot of them does not start again all at once), and
  // takes a new choice only in part.
  const float want = glm::length(a.desiredVelocity);
  if (glm::length(a.newVelocity) < kBlockedSpeedShare * want) {
    if (glm::dot(a.newVelocity, a.lastChoice) < 0.0f) {
      a.holdTimer = kHoldMin + kHoldSpread * static_cast<float>((a.slot * 3u + a.generation) % 8u) / 7.0f;
      a.newVelocity = glm::vec3(0.0f);
    } else {
      a.newVelocity = a.lastChoice + (a.newVelocity - a.lastChoice) * kBlockedBlend;
    }
  }
  a.lastChoice = a.newVelocity;
}

void CrowdMotion::separateAgents() {
  for (int iter = 0; iter < kCollisionIterations; ++iter) {
    for (uint32_t i : *active_) {
      NavAgentState& a = at(i);
      a.displacement = glm::vec3(0.0f);
      float weight = 0.0f;
      for (int k = 0; k < a.contactCount; ++k) {
        const uint32_t j = a.contacts[k];
        const NavAgentState& b = at(j);
        glm::vec3 diff = a.position - b.position;
        diff.y = 0.0f;
        const float reach = a.params.radius + b.params.radius;
        const float d2 = diff.x * diff.x + diff.z * diff.z;
        if (d2 > reach * reach) continue;
        const float d = std::sqrt(d2);
        const float overlap = reach - d;
        // An equal shares the overlap; against a more important agent this one takes all of
        // it; a less important one is left to make room, unless it cannot and the two sink
        // deep into each other (squeezed between others or a wall): then both give way.
        float share;
        if (b.params.avoidancePriority == a.params.avoidancePriority) {
          share = 0.5f;
        } else if (b.params.avoidancePriority < a.params.avoidancePriority) {
          share = 1.0f;
        } else {
          const float deep = overlap - reach * kDeepOverlap;
          if (deep <= 0.0f) continue;
          share = deep / overlap;
        }
        float amount;
        if (d < 1e-4f) {
          // Standing on each other: part sideways, the lower slot one way.
          diff = i < j ? glm::vec3(-a.desiredVelocity.z, 0, a.desiredVelocity.x)
                       : glm::vec3(a.desiredVelocity.z, 0, -a.desiredVelocity.x);
          if (glm::dot(diff, diff) < 1e-8f) diff = i < j ? glm::vec3(1, 0, 0) : glm::vec3(-1, 0, 0);
          amount = 0.01f;
        } else {
          amount = overlap / d * share * kCollisionResolve;
        }
        a.displacement += diff * amount;
        weight += 1.0f;
      }
      if (weight > 0.0f) a.displacement /= weight;
    }
    for (uint32_t i : *active_) at(i).position += at(i).displacement;
  }
}

void CrowdMotion::update(Agents& agents, const std::vector<uint32_t>& active,
                         dtNavMeshQuery* query, const dtQueryFilter* filter, float dt) {
  agents_ = &agents;
  active_ = &active;
  query_ = query;
  filter_ = filter;
  lastSampled_ = 0;
  buildNeighbourGrid();
  for (uint32_t i : *active_) {
    findNeighbours(i);
    NavAgentState& a = at(i);
    const float range = a.params.radius * kNeighbourRange;
    const float* c = a.boundary.getCenter();
    const float dx = c[0] - a.position.x, dz = c[2] - a.position.z;
    // Walls are looked up again once the agent has moved a quarter of its range.
    if (!(dx * dx + dz * dz <= range * range * 0.0625f))
      a.boundary.update(a.corridor.getFirstPoly(), &a.position.x, range, query_, filter_);
  }
  for (uint32_t i : *active_) steer(at(i), dt);
  // A few corridor repairs per update, for the agents that waited longest.
  int repaired = 0;
  for (uint32_t i : *active_) {
    NavAgentState& a = at(i);
    if (repaired >= kMaxTopologyPerUpdate) break;
    if (a.hasPath && a.topologyTimer >= kTopologyEvery) {
      a.corridor.optimizePathTopology(query_, filter_);
      a.topologyTimer = 0.0f;
      ++repaired;
    }
  }
  for (uint32_t i : *active_) avoid(at(i), dt);
  for (uint32_t i : *active_) {
    NavAgentState& a = at(i);
    glm::vec3 dv = a.newVelocity - a.velocity;
    const float maxDelta = a.params.acceleration * dt;
    const float len = glm::length(dv);
    if (len > maxDelta) dv *= maxDelta / len;
    a.velocity += dv;
    a.velocity.y = 0.0f;
    if (glm::dot(a.velocity, a.velocity) < 1e-8f) a.velocity = glm::vec3(0.0f);
    a.stepStart = a.position;
    a.position += a.velocity * dt;
  }
  separateAgents();
  for (uint32_t i : *active_) {
    NavAgentState& a = at(i);
    // The corridor slides the agent along walls and keeps it on the mesh.
    a.corridor.movePosition(&a.position.x, query_, filter_);
    const float* p = a.corridor.getPos();
    a.position = glm::vec3(p[0], p[1], p[2]);
    // What others see is the way actually made: an agent held up by a crowd or a wall reads
    // as standing, not as walking on the spot.
    a.madeVelocity = glm::vec3(a.position.x - a.stepStart.x, 0.0f, a.position.z - a.stepStart.z) / dt;
  }
}

}  // namespace lh
