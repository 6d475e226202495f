// One battle step in one lane: a physics step plus a navigation update with 250 agents, each
// carrying a body-part capsule and a detector sphere (500 trigger volumes that move every step),
// 250 flying bullets and 20 long rays. The same scenario is run twice: through our physics and
// navigation layer, and written directly against Bullet (ghost objects with the ghost pair
// callback, overlap sets diffed each step) and DetourCrowd. BM_OursVsBare reports both and their
// ratio from alternating steps, so that machine load hits both alike.

#include "engine/nav/NavWorld.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace lh;

// Both lanes size their loops and containers from these constants, so changing one changes the
// load on both sides alike.
constexpr int kAgents = 250;
constexpr int kBullets = 250;
constexpr int kRays = 20;
constexpr float kStep = 0.02f;
constexpr float kAgentRadius = 0.4f;
constexpr float kBodyRadius = 0.3f, kBodyHeight = 1.8f;
constexpr float kDetectorRadius = 3.0f;
constexpr float kBulletRadius = 0.1f, kBulletSpeed = 40.0f;
// Patrol targets lie at z = 27 or -27, 3 short of the ground's edge at 30.
constexpr float kLaneEnd = 27.0f;

// Layers of the scene: ground 0, team bodies 6/7, team detectors 8/9, team bullets 10/11.
enum Layer { kGround = 0, kPlayerBody = 6, kEnemyBody = 7, kPlayerEye = 8, kEnemyEye = 9, kPlayerShot = 10, kEnemyShot = 11 };

// Which layers meet: bodies meet the other team's bodies, detectors and bullets, and the ground.
uint32_t meets(int layer) {
  // The relation has to be symmetric: if one layer lists another, the other must list it too.
  // BareLane hands these masks to Bullet, which pairs two objects only when each one's mask
  // contains the other's group. A player detector lists enemy bodies, and enemy bodies list player
  // detectors.
  auto bit = [](int l) { return 1u << l; };
  switch (layer) {
    case kGround: return bit(kPlayerBody) | bit(kEnemyBody) | bit(kPlayerShot) | bit(kEnemyShot);
    case kPlayerBody: return bit(kGround) | bit(kEnemyBody) | bit(kEnemyEye) | bit(kEnemyShot);
    case kEnemyBody: return bit(kGround) | bit(kPlayerBody) | bit(kPlayerEye) | bit(kPlayerShot);
    case kPlayerEye: return bit(kEnemyBody);
    case kEnemyEye: return bit(kPlayerBody);
    case kPlayerShot: return bit(kGround) | bit(kEnemyBody);
    case kEnemyShot: return bit(kGround) | bit(kPlayerBody);
  }
  // Layers the scene doesn't use meet nothing, so OurLane can ask about each layer up to
  // kLayerCount.
  return 0;
}

// --- the shared scenario ----------------------------------------------------------------------

struct Soup {
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;
  // Splits the quad into two triangles along the a-c diagonal. The corners must go round so that
  // (b - a) x (c - a) points out of the surface: for the ground it points up, and for a box side
  // away from the box.
  void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    // Taken before the insert, so the six indices point at this quad's own four corners.
    const uint32_t n = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {n, n + 1, n + 2, n, n + 2, n + 3});
  }
};

struct Obstacle {
  float x, z;
};
// Box centres on the ground. The navigation mesh gets them as triangles from laneSoup, the physics
// worlds as box shapes, so both must be built from this one table.
const Obstacle kBoxes[8] = {{-5, -20}, {4, -14}, {-2, -6}, {6, 0}, {-6, 4}, {1, 10}, {-4, 17}, {5, 22}};
constexpr float kBoxSize = 2.0f, kBoxHeight = 1.5f;

Soup groundSoup() {
  Soup s;
  s.quad({-10, 0, -30}, {-10, 0, 30}, {10, 0, 30}, {10, 0, -30});
  return s;
}

// Adds a top and four sides per box to the ground, with no underside. This soup feeds only the
// navigation build; the physics side uses groundSoup plus real boxes.
Soup laneSoup() {
  Soup s = groundSoup();
  for (const Obstacle& b : kBoxes) {
    // The 1 is half of kBoxSize, so the two have to change together.
    const float x0 = b.x - 1, x1 = b.x + 1, z0 = b.z - 1, z1 = b.z + 1, h = kBoxHeight;
    s.quad({x0, h, z0}, {x0, h, z1}, {x1, h, z1}, {x1, h, z0});
    s.quad({x0, 0, z0}, {x0, h, z0}, {x1, h, z0}, {x1, 0, z0});
    s.quad({x1, 0, z1}, {x1, h, z1}, {x0, h, z1}, {x0, 0, z1});
    s.quad({x0, 0, z1}, {x0, h, z1}, {x0, h, z0}, {x0, 0, z0});
    s.quad({x1, 0, z0}, {x1, h, z0}, {x1, h, z1}, {x1, 0, z1});
  }
  return s;
}

struct AgentStart {
  glm::vec3 position;
  float speed;
  int team;  // 0 player (walks +z), 1 enemy (walks -z)
};

// Agents alternate between teams and fill rows of 13, each row 1.3 nearer the middle than the
// last. For i = 29: team 1, k = 14, second column and second row, so x = -8 + 1.3 = -6.7, z = 26 -
// 1.3 = 24.7 and speed 2 + 0.3 * 4 = 3.2.
std::vector<AgentStart> agentStarts() {
  std::vector<AgentStart> out;
  for (int i = 0; i < kAgents; ++i) {
    const int team = i % 2;
    const int k = i / 2;
    const float x = -8.0f + static_cast<float>(k % 13) * 1.3f;
    const float z = (team ? 26.0f : -26.0f) + (team ? -1.0f : 1.0f) * static_cast<float>(k / 13) * 1.3f;
    out.push_back({{x, 0, z}, 2.0f + 0.3f * static_cast<float>(i % 5), team});
  }
  return out;
}

struct BulletStart {
  glm::vec3 position;
  float direction;  // +1 or -1 along z
};

std::vector<BulletStart> bulletStarts() {
  // The fixed seed makes each call return the same list, so both lanes fire identical bullets.
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> ux(-9, 9), uz(-30, 30);
  std::vector<BulletStart> out;
  for (int i = 0; i < kBullets; ++i) out.push_back({{ux(rng), 1.0f, uz(rng)}, i % 2 ? -1.0f : 1.0f});
  return out;
}

// Spreads the rays evenly from -9.5 to 9.5. With 20 rays the spacing is 19 / 19 = 1, so k = 3
// gives -6.5. kRays must be at least 2, since the divisor is kRays - 1.
float rayX(int k) { return -9.5f + 19.0f * static_cast<float>(k) / (kRays - 1); }

// Picks patrol targets at the far end of the lane; the same sequence for both sides.
struct Patrol {
  // One generator serves the whole crowd, so the x an agent gets depends on how many targets were
  // drawn before it. The draws are the same in both lanes, but agents that turn in a different
  // order receive them differently.
  std::mt19937 rng{5};
  std::vector<int> heading;  // +1 / -1
  // Reads heading[i], which must already be set to +1 or -1; both constructors set it just before
  // their first call.
  glm::vec3 next(int i) {
    std::uniform_real_distribution<float> ux(-8, 8);
    return {ux(rng), 0, heading[i] * kLaneEnd};
  }
  // Looks at z alone, so an agent that has reached the end turns even if it is far from its
  // target's x. Heading 1 at z = 25.6 is 1.4 from 27: the heading flips and the caller must then
  // ask next(i) for a target at -27. The flip puts the agent some 52 from its new end, so it
  // doesn't turn again on the next step.
  bool turn(int i, const glm::vec3& at) {
    if (std::fabs(at.z - heading[i] * kLaneEnd) > 1.5f) return false;
    heading[i] = -heading[i];
    return true;
  }
};

// --- our layer ------------------------------------------------------------------------------

class OurLane {
 public:
  OurLane() {
    const Soup lane = laneSoup();
    auto surface = std::make_shared<NavSurface>();
    NavBuildSettings settings;
    settings.agentRadius = kAgentRadius;
    // Both lanes build their surface through NavSurface with the same soup and agent radius, so
    // the crowds walk on equal meshes.
    surface->build(lane.vertices, lane.indices, settings);
    nav.setSurface(surface);

    // Goes through each ordered pair and turns off those that meets() doesn't list. The shift
    // needs layer numbers below 32.
    for (int a = 0; a < PhysicsWorld::kLayerCount; ++a)
      for (int b = 0; b < PhysicsWorld::kLayerCount; ++b)
        physics.ignoreLayerCollision(a, b, (meets(a) & (1u << b)) == 0);
    const Soup ground = groundSoup();
    ShapeDesc floor;
    floor.kind = ShapeKind::Mesh;
    floor.mesh = std::make_shared<TriangleMesh>(ground.vertices, ground.indices);
    floor.layer = kGround;
    physics.addShape(floor, Pose{});
    for (const Obstacle& b : kBoxes) {
      ShapeDesc box;
      box.kind = ShapeKind::Box;
      box.size = {kBoxSize, kBoxHeight, kBoxSize};
      box.layer = kGround;
      // A box's pose is its centre, so half the height puts its base on the ground.
      physics.addShape(box, Pose{{b.x, kBoxHeight / 2, b.z}});
    }

    patrol.heading.resize(kAgents);
    for (const AgentStart& s : agentStarts()) {
      // This index ties together agents, bodies, eyes and patrol.heading; physicsStep and navStep
      // rely on the four staying parallel.
      const int i = static_cast<int>(agents.size());
      NavAgentParams p;
      p.radius = kAgentRadius;
      p.speed = s.speed;
      // Spreads priorities over 0 to 99; agents 0, 100 and 200 share one.
      p.avoidancePriority = i % 100;
      agents.push_back(nav.addAgent(s.position, p));
      // Must come before patrol.next(i), which multiplies by the heading.
      patrol.heading[i] = s.team ? -1 : 1;
      nav.setDestination(agents.back(), patrol.next(i));
      ShapeDesc body;
      body.kind = ShapeKind::Capsule;
      body.radius = kBodyRadius;
      body.height = kBodyHeight;
      body.isTrigger = true;
      body.layer = s.team ? kEnemyBody : kPlayerBody;
      // Agent positions are at the feet; 0.9 is half the 1.8 body height and lifts the capsule's
      // centre so that it stands on the ground.
      bodies.push_back(physics.addShape(body, Pose{s.position + glm::vec3(0, 0.9f, 0)}));
      ShapeDesc eye;
      eye.radius = kDetectorRadius;
      eye.isTrigger = true;
      eye.layer = s.team ? kEnemyEye : kPlayerEye;
      eyes.push_back(physics.addShape(eye, Pose{s.position + glm::vec3(0, 0.9f, 0)}));
    }
    for (const BulletStart& s : bulletStarts()) {
      const BodyId body = physics.addBody(BodyDesc{0.1f, false, false, {0, 0, s.direction * kBulletSpeed}}, Pose{s.position});
      ShapeDesc shot;
      shot.radius = kBulletRadius;
      shot.isTrigger = true;
      shot.layer = s.direction > 0 ? kPlayerShot : kEnemyShot;
      // The trigger sphere is attached to the moving body, so the bullet's velocity carries it
      // along the lane.
      physics.attach(physics.addShape(shot, Pose{s.position}), body);
      bullets.push_back(body);
    }
  }

  // Expects navStep to have run first, so that the shapes are placed where the agents stand in
  // this step. The order inside matters too: poses, then bullet wrap, then the step, then events
  // and rays on the result.
  void physicsStep() {
    for (int i = 0; i < kAgents; ++i) {
      const Pose pose{nav.position(agents[i]) + glm::vec3(0, 0.9f, 0)};
      physics.setShapePose(bodies[i], pose);
      physics.setShapePose(eyes[i], pose);
    }
    for (BodyId b : bullets) {
      const glm::vec3 p = physics.bodyPosition(b);
      // Sends a bullet that has left one end back in at the other, keeping x and y. At z = 32.4 it
      // goes to -30. At 40 * 0.02 = 0.8 per step, a crossing takes about 78 steps, so the number
      // of bullets in flight stays constant.
      if (std::fabs(p.z) > 32.0f) physics.setBodyPose(b, {p.x, p.y, -std::copysign(30.0f, p.z)}, glm::quat(1, 0, 0, 0));
    }
    physics.step(kStep);
    // Read after each step and added up from the first warm-up step on, so the total covers the
    // warm-up as well.
    events += physics.triggerEvents().size();
    ShapeHit hit;
    // Each ray starts at z = -50 and is 100 long, so it runs past both ends of the ground.
    for (int k = 0; k < kRays; ++k)
      if (physics.raycast({rayX(k), 1.0f, -50.0f}, {0, 0, 1}, 100.0f, PhysicsWorld::kAllLayers, hit)) ++rayHits;
  }

  void navStep() {
    nav.update(kStep);
    // Retargets after the update, so the turn is judged on the new position and the new target
    // takes effect in the next update.
    for (int i = 0; i < kAgents; ++i)
      if (patrol.turn(i, nav.position(agents[i]))) nav.setDestination(agents[i], patrol.next(i));
  }

  NavWorld nav;
  PhysicsWorld physics;
  Patrol patrol;
  std::vector<NavAgentId> agents;
  std::vector<ShapeId> bodies, eyes;
  std::vector<BodyId> bullets;
  size_t events = 0, rayHits = 0;
};

// --- bare Bullet and DetourCrowd ---------------------------------------------------------------

class BareLane {
 public:
  // The world keeps pointers to the four objects passed here. They are declared before it, so they
  // are built first and destroyed after it.
  BareLane() : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
    const Soup lane = laneSoup();
    surface.build(lane.vertices, lane.indices, [] {
      NavBuildSettings s;
      s.agentRadius = kAgentRadius;
      return s;
    }());
    crowd = dtAllocCrowd();
    crowd->init(kAgents, kAgentRadius, surface.mesh());
    // Starts from a copy of set 0, changes four values and stores the result in slot 3, the slot
    // the agents select through obstacleAvoidanceType below.
    dtObstacleAvoidanceParams oa = *crowd->getObstacleAvoidanceParams(0);
    oa.velBias = 0.5f;
    oa.adaptiveDivs = 7;
    oa.adaptiveRings = 2;
    oa.adaptiveDepth = 3;
    crowd->setObstacleAvoidanceParams(3, &oa);
    query = dtAllocNavMeshQuery();
    query->init(surface.mesh(), 2048);

    // Must be set before the first ghost is added. Without this callback a ghost's own pair cache
    // stays empty and physicsStep would find no candidates.
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
    world.setGravity(btVector3(0, -9.81f, 0));
    const Soup ground = groundSoup();
    groundVerts.reserve(ground.vertices.size() * 3);
    for (const glm::vec3& v : ground.vertices) groundVerts.insert(groundVerts.end(), {v.x, v.y, v.z});
    for (uint32_t i : ground.indices) groundIndices.push_back(static_cast<int>(i));
    // Bullet keeps pointers into these two vectors rather than copies, so they are members and
    // must not change or reallocate once the array is made.
    groundArray = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(groundIndices.size() / 3), groundIndices.data(), 3 * sizeof(int),
        static_cast<int>(groundVerts.size() / 3), groundVerts.data(), 3 * sizeof(float));
    groundShape = std::make_unique<btBvhTriangleMeshShape>(groundArray.get(), true);
    addStatic(groundShape.get(), btVector3(0, 0, 0));
    // Bullet takes half extents here, while OurLane passes the full box size.
    boxShape = std::make_unique<btBoxShape>(btVector3(kBoxSize / 2, kBoxHeight / 2, kBoxSize / 2));
    for (const Obstacle& b : kBoxes) addStatic(boxShape.get(), btVector3(b.x, kBoxHeight / 2, b.z));

    // Bullet's capsule height is the distance between the two cap centres: 1.8 - 2 * 0.3 = 1.2,
    // for a total height of 1.8.
    bodyShape = std::make_unique<btCapsuleShape>(kBodyRadius, kBodyHeight - 2 * kBodyRadius);
    eyeShape = std::make_unique<btSphereShape>(kDetectorRadius);
    bulletShape = std::make_unique<btSphereShape>(kBulletRadius);
    patrol.heading.resize(kAgents);
    for (const AgentStart& s : agentStarts()) {
      const int i = static_cast<int>(agents.size());
      dtCrowdAgentParams p{};
      p.radius = kAgentRadius;
      p.height = 2.0f;
      p.maxAcceleration = 8.0f;
      p.maxSpeed = s.speed;
      // Ranges scale with the radius: 0.4 * 12 = 4.8 for neighbours and walls, 0.4 * 30 = 12 for
      // path optimization.
      p.collisionQueryRange = kAgentRadius * 12.0f;
      p.pathOptimizationRange = kAgentRadius * 30.0f;
      p.separationWeight = 2.0f;
      p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                      DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
      p.obstacleAvoidanceType = 3;
      // Detour reads three floats from this address, which works because a glm::vec3 holds x, y
      // and z side by side. The push must come before moveTo, which looks up agents[i].
      agents.push_back(crowd->addAgent(&s.position.x, &p));
      patrol.heading[i] = s.team ? -1 : 1;
      moveTo(i, patrol.next(i));
      // bodies and eyes hold indices into ghosts, not pointers.
      bodies.push_back(addGhost(bodyShape.get(), s.team ? kEnemyBody : kPlayerBody, s.position));
      eyes.push_back(addGhost(eyeShape.get(), s.team ? kEnemyEye : kPlayerEye, s.position));
    }
    for (const BulletStart& s : bulletStarts()) {
      btRigidBody::btRigidBodyConstructionInfo info(0.1f, nullptr, bulletShape.get());
      auto rb = std::make_unique<btRigidBody>(info);
      btTransform t;
      t.setIdentity();
      t.setOrigin(btVector3(s.position.x, s.position.y, s.position.z));
      rb->setWorldTransform(t);
      // Contacts are still found, but nothing is pushed, so bullets fly through what they touch
      // like our triggers.
      rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      rb->setActivationState(DISABLE_DEACTIVATION);
      const int layer = s.direction > 0 ? kPlayerShot : kEnemyShot;
      // The layer becomes the collision group bit and meets() the mask.
      world.addRigidBody(rb.get(), 1 << layer, static_cast<int>(meets(layer)));
      // Has to follow addRigidBody, which gives the body the world's gravity; set earlier, the
      // zero would be overwritten and the bullets would fall.
      rb->setGravity(btVector3(0, 0, 0));
      rb->setLinearVelocity(btVector3(0, 0, s.direction * kBulletSpeed));
      bullets.push_back(std::move(rb));
    }
    // One set per ghost, empty at first, so whatever touches in the first step counts as entered.
    overlaps.resize(ghosts.size());
  }

  // Objects leave the world before the member vectors free them, because the world holds raw
  // pointers and is destroyed after those vectors. The broadphase and ghostPairs are still alive
  // here, as the ghosts' removal needs. The crowd and query go before surface, whose mesh they
  // use.
  ~BareLane() {
    for (auto& g : ghosts) world.removeCollisionObject(g.get());
    for (auto& o : statics) world.removeCollisionObject(o.get());
    for (auto& b : bullets) world.removeRigidBody(b.get());
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
  }

  void physicsStep() {
    for (int i = 0; i < kAgents; ++i) {
      const float* p = crowd->getAgent(agents[i])->npos;
      btTransform t;
      t.setIdentity();
      t.setOrigin(btVector3(p[0], p[1] + 0.9f, p[2]));
      ghosts[bodies[i]]->setWorldTransform(t);
      ghosts[eyes[i]]->setWorldTransform(t);
    }
    for (auto& b : bullets) {
      btTransform t = b->getWorldTransform();
      const float z = t.getOrigin().z();
      if (std::fabs(z) > 32.0f) {
        t.getOrigin().setZ(-std::copysign(30.0f, z));
        b->setWorldTransform(t);
        // The interpolated transform is moved as well, so that it isn't left at the far end of the
        // lane.
        b->setInterpolationWorldTransform(t);
      }
    }
    // Zero substeps makes Bullet advance by exactly kStep in one step, instead of dividing the
    // time into its own fixed steps.
    world.stepSimulation(kStep, 0);
    // Enter and leave: each ghost's touching set, diffed against the last step's.
    btOverlappingPairCache* pairs = world.getPairCache();
    // An overlap between two ghosts, such as a detector and a body, appears in both their sets and
    // adds an event from each side; a bullet is no ghost, so its overlap with a body counts once.
    for (size_t g = 0; g < ghosts.size(); ++g) {
      btPairCachingGhostObject& ghost = *ghosts[g];
      touching.clear();
      btBroadphasePairArray& candidates = ghost.getOverlappingPairCache()->getOverlappingPairArray();
      for (int k = 0; k < candidates.size(); ++k) {
        // The ghost's own cache lists only overlapping bounding boxes. The collision algorithm,
        // and with it the contact points, belongs to the world's pair, so that one is looked up.
        btBroadphasePair* pair = pairs->findPair(candidates[k].m_pProxy0, candidates[k].m_pProxy1);
        if (!pair || !pair->m_algorithm) continue;
        // Empties the array but keeps its storage for the next pair.
        manifolds.resize(0);
        pair->m_algorithm->getAllContactManifolds(manifolds);
        bool touches = false;
        for (int m = 0; m < manifolds.size() && !touches; ++m)
          for (int c = 0; c < manifolds[m]->getNumContacts() && !touches; ++c)
            touches = manifolds[m]->getContactPoint(c).getDistance() <= 0.0f;
        if (!touches) continue;
        const btCollisionObject* a = static_cast<btCollisionObject*>(candidates[k].m_pProxy0->m_clientObject);
        const btCollisionObject* b = static_cast<btCollisionObject*>(candidates[k].m_pProxy1->m_clientObject);
        // A pair may hold the ghost on either side, so the other one is stored.
        touching.push_back(a == &ghost ? b : a);
      }
      // The merge below needs both lists in the same order; the previous set was sorted here a
      // step earlier.
      std::sort(touching.begin(), touching.end());
      std::vector<const btCollisionObject*>& before = overlaps[g];
      size_t i = 0, j = 0;
      // Walks the two sorted lists together. With A, C before and B, C now, A is smaller than B
      // and has left, B is smaller than C and has entered, and C is in both: two events.
      while (i < before.size() || j < touching.size()) {
        if (j == touching.size() || (i < before.size() && before[i] < touching[j])) {
          ++events, ++i;  // left
        } else if (i == before.size() || touching[j] < before[i]) {
          ++events, ++j;  // entered
        } else {
          ++i, ++j;
        }
      }
      // Keeps this step's set for the next one and hands the old buffer to touching, which is
      // cleared before reuse, so capacity is recycled.
      before.swap(touching);
    }
    for (int k = 0; k < kRays; ++k) {
      const btVector3 from(rayX(k), 1.0f, -50.0f), to(rayX(k), 1.0f, 50.0f);
      btCollisionWorld::ClosestRayResultCallback ray(from, to);
      world.rayTest(from, to, ray);
      if (ray.hasHit()) ++rayHits;
    }
  }

  void navStep() {
    crowd->update(kStep, nullptr);
    for (int i = 0; i < kAgents; ++i) {
      const float* p = crowd->getAgent(agents[i])->npos;
      // The same test and draw as in OurLane, fed with the crowd's own position.
      if (patrol.turn(i, {p[0], p[1], p[2]})) moveTo(i, patrol.next(i));
    }
  }

  // Snaps the target to the nearest polygon within 2 sideways and 4 up or down. If none is found,
  // ref stays 0, nearest must not be used and the agent keeps the target it had.
  void moveTo(int i, const glm::vec3& target) {
    const float ext[3] = {2, 4, 2};
    dtPolyRef ref = 0;
    float nearest[3];
    query->findNearestPoly(&target.x, ext, crowd->getFilter(0), &ref, nearest);
    if (ref) crowd->requestMoveTarget(agents[i], ref, nearest);
  }

  // Takes the foot position and adds the same 0.9 as physicsStep. The shape is borrowed and may be
  // shared by many ghosts; the ghost itself is owned by ghosts, and the returned index stays valid
  // because nothing is erased from it.
  int addGhost(btCollisionShape* shape, int layer, const glm::vec3& at) {
    auto ghost = std::make_unique<btPairCachingGhostObject>();
    ghost->setCollisionShape(shape);
    ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    btTransform t;
    t.setIdentity();
    t.setOrigin(btVector3(at.x, at.y + 0.9f, at.z));
    ghost->setWorldTransform(t);
    world.addCollisionObject(ghost.get(), 1 << layer, static_cast<int>(meets(layer)));
    ghosts.push_back(std::move(ghost));
    return static_cast<int>(ghosts.size() - 1);
  }

  void addStatic(btCollisionShape* shape, const btVector3& at) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    btTransform t;
    t.setIdentity();
    t.setOrigin(at);
    o->setWorldTransform(t);
    world.addCollisionObject(o.get(), 1 << kGround, static_cast<int>(meets(kGround)));
    statics.push_back(std::move(o));
  }

  NavSurface surface;
  dtCrowd* crowd = nullptr;
  dtNavMeshQuery* query = nullptr;
  Patrol patrol;
  std::vector<int> agents;
  // Declaration order matters from here to world: members are built top down and destroyed bottom
  // up, and world uses the four above it.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
  btGhostPairCallback ghostPairs;
  std::vector<float> groundVerts;
  std::vector<int> groundIndices;
  std::unique_ptr<btTriangleIndexVertexArray> groundArray;
  std::unique_ptr<btBvhTriangleMeshShape> groundShape;
  std::unique_ptr<btBoxShape> boxShape;
  std::unique_ptr<btCollisionShape> bodyShape, eyeShape, bulletShape;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btPairCachingGhostObject>> ghosts;
  std::vector<std::unique_ptr<btRigidBody>> bullets;
  std::vector<int> bodies, eyes;
  std::vector<std::vector<const btCollisionObject*>> overlaps;
  std::vector<const btCollisionObject*> touching;
  btManifoldArray manifolds;
  size_t events = 0, rayHits = 0;
};

// Spread the crowd out before timing: the lanes fill and the two flows meet.
constexpr int kWarmUpSteps = 300;

// 300 steps of 0.02 s are 6 simulated seconds. The fastest agent covers at most 3.2 * 6 = 19.2, so
// none has crossed the whole lane when timing starts.
template <class Lane>
void warmUp(Lane& lane) {
  for (int i = 0; i < kWarmUpSteps; ++i) {
    lane.navStep();
    lane.physicsStep();
  }
}

// Lane needs navStep, physicsStep and an events total; the two lane classes share no base class.
template <class Lane>
void runStep(benchmark::State& state) {
  Lane lane;
  warmUp(lane);
  for (auto _ : state) {
    lane.navStep();
    lane.physicsStep();
  }
  // events has been counting since the warm-up, so its steps belong in the divisor too.
  state.counters["events/step"] = benchmark::Counter(static_cast<double>(lane.events) / (state.iterations() + kWarmUpSteps));
}

// Navigation still runs in each iteration, outside the clock, so the shapes keep moving and the
// physics step has real overlap changes to find.
template <class Lane>
void runPhysics(benchmark::State& state) {
  Lane lane;
  warmUp(lane);
  for (auto _ : state) {
    state.PauseTiming();
    lane.navStep();
    state.ResumeTiming();
    lane.physicsStep();
  }
}

// The untimed physics step doesn't feed back into the crowd; it keeps this run's sequence of steps
// like that of the others.
template <class Lane>
void runNav(benchmark::State& state) {
  Lane lane;
  warmUp(lane);
  for (auto _ : state) {
    lane.navStep();
    state.PauseTiming();
    lane.physicsStep();
    state.ResumeTiming();
  }
}

void BM_OurStep(benchmark::State& s) { runStep<OurLane>(s); }
void BM_BareStep(benchmark::State& s) { runStep<BareLane>(s); }
void BM_OurPhysics(benchmark::State& s) { runPhysics<OurLane>(s); }
void BM_BarePhysics(benchmark::State& s) { runPhysics<BareLane>(s); }
void BM_OurNav(benchmark::State& s) { runNav<OurLane>(s); }
void BM_BareNav(benchmark::State& s) { runNav<BareLane>(s); }

// Both lanes stepped in turn; medians of the per-step times and their ratio.
void BM_OursVsBare(benchmark::State& state) {
  OurLane ours;
  BareLane bare;
  warmUp(ours);
  warmUp(bare);
  std::vector<double> oursMs, bareMs;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    ours.navStep();
    ours.physicsStep();
    // One reading ends our step and starts the bare one, so no time falls between the two.
    const auto t1 = Clock::now();
    bare.navStep();
    bare.physicsStep();
    const auto t2 = Clock::now();
    oursMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    bareMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
  }
  // Takes the vector by value because nth_element reorders it. For 1500 samples it returns the
  // element at sorted index 750, the upper of the two middle ones. The vector must not be empty.
  auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  const double o = median(oursMs), b = median(bareMs);
  state.counters["ours_ms"] = o;
  state.counters["bare_ms"] = b;
  // Above 1 means our layer took longer than the bare one.
  state.counters["ratio"] = o / b;
  // Totals over the whole run: with 1500 iterations they cover 1800 steps, warm-up included.
  state.counters["ours_events"] = static_cast<double>(ours.events);
  state.counters["bare_events"] = static_cast<double>(bare.events);
}

}  // namespace

BENCHMARK(BM_OurStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OurPhysics)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePhysics)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OurNav)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareNav)->Unit(benchmark::kMillisecond);
// A fixed count gives each run the same number of samples for its medians and makes the event
// totals cover the same number of steps.
BENCHMARK(BM_OursVsBare)->Unit(benchmark::kMillisecond)->Iterations(1500);

BENCHMARK_MAIN();
