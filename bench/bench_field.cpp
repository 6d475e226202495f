// The battle held at 50, 100, 230 and 470 live units (half enemies, as `--bench-render` fills
// it): the game's whole frame of play (every behaviour, physics, navigation; no drawing) timed
// at each size, next to the same field written on bare Bullet ghosts and DetourCrowd.
//
//   bench_field [timed frames per size=180] [seed=1]
//
// At each size, once the field has been held for a while, every collider and navigation agent
// of the game is copied into the bare version: an agent becomes a DetourCrowd agent on the
// game's own navigation mesh walking to the same destination, each trigger shape a Bullet ghost
// object that follows its agent (or flies on at its body's velocity, or stands), each solid
// shape a static collision object. Collision groups and masks let pairs be made only where the
// game's layer matrix allows and some component listens for the contact, as a developer would
// set them by hand on bare Bullet; enter and leave come from diffing each ghost's overlap set
// every step. The timed frames then alternate:
// a frame of the game, then as many steps of the bare field as the game took, so machine load
// hits both alike. Prints per size: work per game second of both and their ratio, trigger
// events per game second, and heap allocations per frame of the game (this binary counts every
// operator new). Meaningful in Release only.
//
// LH_ALLOC_TRACE=1 (or =230: that size alone) also prints the call stacks that allocated in
// the timed frames, most first, as addresses for addr2line.

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/ResourceStore.h"
#include "game/startup/Autoplay.h"
#include "game/startup/GameTypes.h"
#include "game/startup/HeldField.h"
#include "game/startup/RenderBench.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace lh;
using WallClock = std::chrono::steady_clock;

constexpr int kSizes[] = {50, 100, 230, 470};
constexpr double kWarmSeconds = 12;  // of play before the first fill, as --bench-render has it
constexpr int kHoldFrames = 240;     // frames the field is held at a size before it is timed
constexpr float kFlightSeconds = 1.0f;  // a bare projectile starts its flight again after this

btVector3 bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }

long peakResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// The game's field, copied once onto bare Bullet and DetourCrowd, then stepped on its own.
class BareField {
 public:
  BareField(World& world) : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    broadphase_.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs_);
    world_.setGravity(btVector3(0, 0, 0));
    NavSystem& navSystem = world.system<NavSystem>();
    const NavSurface* surface = navSystem.nav().surface().get();
    std::vector<NavMeshAgent*> agents = world.findObjectsOfType<NavMeshAgent>();
    crowd_ = dtAllocCrowd();
    query_ = dtAllocNavMeshQuery();
    if (surface && surface->mesh()) {
      crowd_->init(static_cast<int>(agents.size()) + 1, 1.0f, surface->mesh());
      dtObstacleAvoidanceParams oa = *crowd_->getObstacleAvoidanceParams(0);
      oa.velBias = 0.5f;
      oa.adaptiveDivs = 7;
      oa.adaptiveRings = 2;
      oa.adaptiveDepth = 3;
      crowd_->setObstacleAvoidanceParams(3, &oa);
      query_->init(surface->mesh(), 2048);
      for (NavMeshAgent* a : agents) addAgent(*a);
    }
    const PhysicsWorld& physics = world.system<PhysicsSystem>().physics();
    for (Collider* c : world.findObjectsOfType<Collider>()) addShape(physics, *c);
    addPending(physics);
    overlaps_.resize(ghosts_.size());
  }

  ~BareField() {
    for (Ghost& g : ghosts_) world_.removeCollisionObject(g.object.get());
    for (auto& o : statics_) world_.removeCollisionObject(o.get());
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
  }

  void step(float dt) {
    crowd_->update(dt, nullptr);
    time_ += dt;
    for (Ghost& g : ghosts_) {
      btTransform t = g.object->getWorldTransform();
      if (g.agent >= 0) {
        const float* p = crowd_->getAgent(g.agent)->npos;
        t.setOrigin(btVector3(p[0], p[1], p[2]) + g.offset);
      } else if (g.velocity != btVector3(0, 0, 0)) {
        const float flown = std::fmod(time_ + g.phase, kFlightSeconds);
        t.setOrigin(g.start + g.velocity * flown);
      } else {
        continue;
      }
      g.object->setWorldTransform(t);
    }
    world_.performDiscreteCollisionDetection();
    btOverlappingPairCache* pairs = world_.getPairCache();
    for (size_t gi = 0; gi < ghosts_.size(); ++gi) {
      btPairCachingGhostObject& ghost = *ghosts_[gi].object;
      touching_.clear();
      btBroadphasePairArray& candidates = ghost.getOverlappingPairCache()->getOverlappingPairArray();
      for (int k = 0; k < candidates.size(); ++k) {
        btBroadphasePair* pair = pairs->findPair(candidates[k].m_pProxy0, candidates[k].m_pProxy1);
        if (!pair || !pair->m_algorithm) continue;
        manifolds_.resize(0);
        pair->m_algorithm->getAllContactManifolds(manifolds_);
        bool touches = false;
        for (int m = 0; m < manifolds_.size() && !touches; ++m)
          for (int c = 0; c < manifolds_[m]->getNumContacts() && !touches; ++c)
            touches = manifolds_[m]->getContactPoint(c).getDistance() <= 0.0f;
        if (!touches) continue;
        const auto* a = static_cast<btCollisionObject*>(candidates[k].m_pProxy0->m_clientObject);
        const auto* b = static_cast<btCollisionObject*>(candidates[k].m_pProxy1->m_clientObject);
        touching_.push_back(a == &ghost ? b : a);
      }
      std::sort(touching_.begin(), touching_.end());
      std::vector<const btCollisionObject*>& before = overlaps_[gi];
      size_t i = 0, j = 0;
      while (i < before.size() || j < touching_.size()) {
        if (j == touching_.size() || (i < before.size() && before[i] < touching_[j])) {
          ++events, ++i;  // left
        } else if (i == before.size() || touching_[j] < before[i]) {
          ++events, ++j;  // entered
        } else {
          ++i, ++j;
        }
      }
      before.swap(touching_);
    }
  }

  size_t shapes() const { return ghosts_.size() + statics_.size(); }
  size_t events = 0;

 private:
  struct Ghost {
    std::unique_ptr<btPairCachingGhostObject> object;
    int agent = -1;             // the crowd agent it follows, or -1
    btVector3 offset{0, 0, 0};  // from the agent's position
    btVector3 start{0, 0, 0}, velocity{0, 0, 0};
    float phase = 0;            // seconds into its flight at the copy
  };

  void addAgent(NavMeshAgent& a) {
    const glm::vec3 at = a.transform().position();
    dtCrowdAgentParams p{};
    p.radius = a.radius;
    p.height = a.height;
    p.maxAcceleration = a.acceleration;
    p.maxSpeed = a.speed;
    p.collisionQueryRange = a.radius * 12.0f;
    p.pathOptimizationRange = a.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 3;
    const int id = crowd_->addAgent(&at.x, &p);
    if (id < 0) return;
    agentOf_.push_back({&a.gameObject(), id});
    const glm::vec3 target = a.hasPath() ? a.destination() : at;
    const float ext[3] = {2, 4, 2};
    dtPolyRef ref = 0;
    float nearest[3];
    query_->findNearestPoly(&target.x, ext, crowd_->getFilter(0), &ref, nearest);
    if (ref) crowd_->requestMoveTarget(id, ref, nearest);
  }

  int agentFor(const GameObject& o) const {
    for (const Transform* t = &o.transform(); t; t = t->parent())
      for (const auto& [object, id] : agentOf_)
        if (object == &t->gameObject()) return id;
    return -1;
  }

  btCollisionShape* shapeFor(const WorldShape& w, btTransform& place) {
    place.setIdentity();
    place.setOrigin(bt((w.p0 + w.p1) * 0.5f));
    std::unique_ptr<btCollisionShape> shape;
    switch (w.kind) {
      case ShapeKind::Sphere: shape = std::make_unique<btSphereShape>(w.radius); break;
      case ShapeKind::Capsule: {
        const glm::vec3 axis = w.p1 - w.p0;
        const float length = glm::length(axis);
        shape = std::make_unique<btCapsuleShape>(w.radius, length);
        if (length > 1e-6f) {
          const btVector3 up(0, 1, 0), dir = bt(axis / length);
          const btVector3 turn = up.cross(dir);
          if (turn.length2() > 1e-12f) place.setRotation(btQuaternion(turn.normalized(), up.angle(dir)));
        }
        break;
      }
      case ShapeKind::Box: {
        shape = std::make_unique<btBoxShape>(bt(w.half));
        const glm::mat3& m = w.axes;
        place.setBasis(btMatrix3x3(m[0][0], m[1][0], m[2][0], m[0][1], m[1][1], m[2][1], m[0][2], m[1][2], m[2][2]));
        break;
      }
      case ShapeKind::Mesh: {
        if (!w.mesh || w.mesh->empty()) return nullptr;
        auto soup = std::make_unique<btTriangleMesh>();
        const auto& v = w.mesh->vertices();
        const auto& idx = w.mesh->indices();
        for (size_t i = 0; i + 2 < idx.size(); i += 3)
          soup->addTriangle(bt(v[idx[i]]), bt(v[idx[i + 1]]), bt(v[idx[i + 2]]));
        shape = std::make_unique<btBvhTriangleMeshShape>(soup.get(), true);
        soups_.push_back(std::move(soup));
        place.setIdentity();
        break;
      }
    }
    shapes_.push_back(std::move(shape));
    return shapes_.back().get();
  }

  // What a developer writing the field on bare Bullet would give each object: a collision group
  // per kind of object (its layer, its tag, what it listens for), and a mask of the kinds whose
  // contacts somebody hears of, from the game's own layer matrix and listeners.
  struct Kind {
    int layer;
    bool trigger;
    uint64_t tags, listenTags;
    uint32_t listenLayers;
    bool operator==(const Kind&) const = default;
  };
  struct Pending {
    std::unique_ptr<btCollisionObject> object;  // a btPairCachingGhostObject for triggers
    Ghost ghost;
    size_t kind;
  };

  void addShape(const PhysicsWorld& physics, Collider& c) {
    const ShapeDesc* desc = physics.shapeDesc(c.shapeId());
    const WorldShape* w = physics.worldShape(c.shapeId());
    if (!desc || !w || !desc->enabled) return;
    btTransform place;
    btCollisionShape* shape = shapeFor(*w, place);
    if (!shape) return;
    const Kind kind{desc->layer, desc->isTrigger, desc->tags, desc->listenTags, desc->listenLayers};
    size_t k = std::find(kinds_.begin(), kinds_.end(), kind) - kinds_.begin();
    if (k == kinds_.size()) kinds_.push_back(kind);
    Pending p;
    p.kind = k;
    if (!desc->isTrigger) {
      p.object = std::make_unique<btCollisionObject>();
    } else {
      p.object = std::make_unique<btPairCachingGhostObject>();
      p.object->setCollisionFlags(p.object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      Ghost& g = p.ghost;
      g.agent = agentFor(c.gameObject());
      if (g.agent >= 0) {
        const float* at = crowd_->getAgent(g.agent)->npos;
        g.offset = place.getOrigin() - btVector3(at[0], at[1], at[2]);
      } else if (Rigidbody* rb = c.attachedRigidbody(); rb && !rb->isKinematic) {
        g.velocity = bt(rb->velocity());
        g.phase = static_cast<float>(pending_.size() % 7) * (kFlightSeconds / 7);
        g.start = place.getOrigin() - g.velocity * g.phase;
      }
    }
    p.object->setCollisionShape(shape);
    p.object->setWorldTransform(place);
    pending_.push_back(std::move(p));
  }

  static bool listens(const Kind& a, const Kind& b) {
    return (a.listenTags & b.tags) != 0 || (a.listenLayers & (1u << b.layer)) != 0;
  }

  void addPending(const PhysicsWorld& physics) {
    const bool byKind = kinds_.size() <= 31;  // else by layer alone
    for (Pending& p : pending_) {
      const Kind& a = kinds_[p.kind];
      int group = 1 << a.layer, mask = static_cast<int>(physics.collisionMask(a.layer));
      if (byKind) {
        group = 1 << p.kind;
        mask = 0;
        for (size_t k = 0; k < kinds_.size(); ++k) {
          const Kind& b = kinds_[k];
          if ((a.trigger || b.trigger) && !physics.layersIgnored(a.layer, b.layer) && (listens(a, b) || listens(b, a)))
            mask |= 1 << k;
        }
      }
      world_.addCollisionObject(p.object.get(), group, mask);
      if (!kinds_[p.kind].trigger) {
        statics_.push_back(std::move(p.object));
        continue;
      }
      p.ghost.object.reset(static_cast<btPairCachingGhostObject*>(p.object.release()));
      ghosts_.push_back(std::move(p.ghost));
    }
    pending_.clear();
  }

  std::vector<Kind> kinds_;
  std::vector<Pending> pending_;
  dtCrowd* crowd_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  std::vector<std::pair<const GameObject*, int>> agentOf_;
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  btGhostPairCallback ghostPairs_;
  std::vector<std::unique_ptr<btTriangleMesh>> soups_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::vector<Ghost> ghosts_;
  std::vector<std::vector<const btCollisionObject*>> overlaps_;
  std::vector<const btCollisionObject*> touching_;
  btManifoldArray manifolds_;
  float time_ = 0;
};

struct SizeResult {
  int target = 0, fewest = 0;
  size_t shapes = 0, bareShapes = 0;
  double gameMs = 0, bareMs = 0, gameSeconds = 0;  // summed over the timed frames
  double gameEvents = 0, bareEvents = 0;
  std::vector<double> allocations;  // per timed frame
};

}  // namespace

int main(int argc, char** argv) {
  const int timedFrames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 180;
  const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  const bool trace = bench::traceWanted();
  const int traceSize = trace ? std::atoi(std::getenv("LH_ALLOC_TRACE")) : 0;
  setConsoleLevel(LogLevel::Error);
  registerGameTypes();
  ContentError error;
  if (!ResourceStore::shared().mount(LANEHOLD_SOURCE_DIR "/content", &error)) {
    std::fprintf(stderr, "bench_field: %s\n", error.text().c_str());
    return 2;
  }
  AutoplayOptions options;
  options.progress = RenderBench::kHeavyProgress;
  options.seed = seed;
  options.levels = 1;
  Autoplay game(options);
  std::string why;
  if (!game.boot(&why)) {
    std::fprintf(stderr, "bench_field: %s\n", why.c_str());
    return 2;
  }

  std::vector<SizeResult> results;
  size_t size = 0;
  int held = 0, timed = 0;
  std::unique_ptr<BareField> bare;
  uint32_t lastStep = 0;
  uint64_t allocationsBefore = 0;
  const double start = game.world().clock().time;
  WallClock::time_point frameStart = WallClock::now();
  game.afterFrame = [&](World& world) {
    bench::tracing = false;
    const double frameMs = std::chrono::duration<double, std::milli>(WallClock::now() - frameStart).count();
    const uint64_t frameAllocations = bench::allocations - allocationsBefore;
    PhysicsWorld& physics = world.system<PhysicsSystem>().physics();
    const uint32_t steps = physics.stepCount() - lastStep;
    lastStep = physics.stepCount();
    const size_t stepEvents = physics.triggerEvents().size();
    auto next = [&] {
      HeldField::holdTurret();
      HeldField::topUp(world, kSizes[size]);
      allocationsBefore = bench::allocations;
      bench::tracing = trace && held == kHoldFrames && (traceSize <= 1 || traceSize == kSizes[size]);
      frameStart = WallClock::now();
    };
    if (size >= std::size(kSizes)) return;
    if (world.clock().time - start < kWarmSeconds) return next();
    if (held < kHoldFrames) {
      if (++held == kHoldFrames) {
        bare = std::make_unique<BareField>(world);
        results.push_back({});
        results.back().target = kSizes[size];
        results.back().fewest = HeldField::liveUnits(world);
        results.back().shapes = physics.shapeCount();
        results.back().bareShapes = bare->shapes();
      }
      return next();
    }
    SizeResult& r = results.back();
    r.gameMs += frameMs;
    r.gameSeconds += world.clock().deltaTime;
    r.gameEvents += static_cast<double>(stepEvents) * steps;
    r.allocations.push_back(static_cast<double>(frameAllocations));
    r.fewest = std::min(r.fewest, HeldField::liveUnits(world));
    const size_t eventsBefore = bare->events;
    const WallClock::time_point bareStart = WallClock::now();
    for (uint32_t i = 0; i < steps; ++i) bare->step(world.clock().fixedDeltaTime);
    r.bareMs += std::chrono::duration<double, std::milli>(WallClock::now() - bareStart).count();
    r.bareEvents += static_cast<double>(bare->events - eventsBefore);
    if (++timed == timedFrames) {
      bare.reset();
      ++size;
      held = timed = 0;
      if (size >= std::size(kSizes)) {
        game.stopRequested = true;
        return;
      }
    }
    next();
  };
  game.playLevel();
  game.afterFrame = nullptr;
  if (results.size() < std::size(kSizes)) {
    std::fprintf(stderr, "bench_field: the battle ended before every size was timed\n");
    return 1;
  }

  std::printf("field held at each size, %d timed frames of %.4f s; work per game second (ms)\n", timedFrames,
              Autoplay::kFrameSeconds);
  std::printf("%6s %6s %7s %7s %10s %10s %6s %8s %12s %12s %10s %10s\n", "units", "fewest", "shapes", "bare",
              "game", "bare", "ratio", "growth", "events/s", "bare ev/s", "alloc/fr", "alloc max");
  const double base = results.front().gameMs / results.front().gameSeconds / results.front().target;
  for (SizeResult& r : results) {
    const double g = r.gameMs / r.gameSeconds, b = r.bareMs / r.gameSeconds;
    std::sort(r.allocations.begin(), r.allocations.end());
    double sum = 0;
    for (double a : r.allocations) sum += a;
    std::printf("%6d %6d %7zu %7zu %10.1f %10.1f %6.2f %8.2f %12.0f %12.0f %10.2f %10.0f\n", r.target, r.fewest,
                r.shapes, r.bareShapes, g, b, g / b, g / r.target / base, r.gameEvents / r.gameSeconds,
                r.bareEvents / r.gameSeconds, sum / static_cast<double>(r.allocations.size()), r.allocations.back());
  }
  std::printf("growth: work per unit against the 50-unit field (1.00 = linear)\n");
  std::printf("peak resident memory: %.1f MB\n", static_cast<double>(peakResidentKiB()) / 1024.0);
  if (trace) bench::printWhere(stdout, 40);
  return 0;
}
