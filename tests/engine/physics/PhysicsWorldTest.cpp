// The physics world without scene objects: trigger contacts, sweeping, ballistic motion,
// queries with layer masks and the trigger rule.

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <vector>

namespace lh {
namespace {

constexpr float kStep = 0.02f;

ShapeDesc sphere(float r, bool trigger = false, int layer = 0) {
  ShapeDesc d;
  d.kind = ShapeKind::Sphere;
  d.radius = r;
  d.isTrigger = trigger;
  d.layer = layer;
  return d;
}
ShapeDesc capsule(float r, float h, bool trigger = false, int layer = 0) {
  ShapeDesc d = sphere(r, trigger, layer);
  d.kind = ShapeKind::Capsule;
  d.height = h;
  return d;
}
ShapeDesc box(glm::vec3 size, bool trigger = false, int layer = 0) {
  ShapeDesc d = sphere(0, trigger, layer);
  d.kind = ShapeKind::Box;
  d.size = size;
  return d;
}
Pose at(glm::vec3 p) { return Pose{p}; }

// A flat square of ground centred on the origin.
std::shared_ptr<TriangleMesh> ground(float half) {
  return std::make_shared<TriangleMesh>(
      std::vector<glm::vec3>{{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}},
      std::vector<uint32_t>{0, 2, 1, 0, 3, 2});
}

struct Counts {
  int enters = 0, leaves = 0;
};
Counts countEvents(const PhysicsWorld& w, ShapeId of) {
  Counts c;
  for (const TriggerEvent& e : w.triggerEvents())
    if (e.a == of || e.b == of) (e.enter ? c.enters : c.leaves)++;
  return c;
}

// A moving body crosses a trigger volume: exactly one enter, then exactly one leave, for
// every pair of shapes and for speeds from a walk to a bullet.
TEST(PhysicsWorld, BodyCrossingTriggerEntersAndLeavesOnce) {
  struct Case {
    const char* name;
    ShapeDesc mover;
    ShapeDesc volume;
    float speed;
  };
  const Case cases[] = {
      {"sphere through sphere", sphere(0.5f), sphere(1.0f, true), 3},
      {"capsule through box", capsule(0.3f, 1.8f), box({2, 2, 2}, true), 3},
      {"box through capsule", box({0.5f, 0.5f, 0.5f}), capsule(0.4f, 2, true), 5},
      {"bullet through body part", sphere(0.1f), capsule(0.3f, 1.8f, true), 40},
      {"fast box through thin box", box({0.4f, 0.4f, 0.4f}), box({0.1f, 3, 3}, true), 60},
      {"trigger bullet through solid capsule", sphere(0.1f, true), capsule(0.3f, 1.8f), 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld w;
    const ShapeId volume = w.addShape(c.volume, at({0, 1, 0}));
    const BodyId body = w.addBody(BodyDesc{1, false, false, {c.speed, 0, 0}}, at({-6, 1, 0}));
    const ShapeId mover = w.addShape(c.mover, at({-6, 1, 0}));
    w.attach(mover, body);
    Counts total;
    int enterStep = -1, leaveStep = -1;
    for (int i = 0; i < static_cast<int>(12.0f / c.speed / kStep) + 2; ++i) {
      w.step(kStep);
      const Counts now = countEvents(w, volume);
      if (now.enters) enterStep = i;
      if (now.leaves) leaveStep = i;
      total.enters += now.enters;
      total.leaves += now.leaves;
    }
    EXPECT_EQ(total.enters, 1);
    EXPECT_EQ(total.leaves, 1);
    EXPECT_LT(enterStep, leaveStep);
    EXPECT_GT(w.bodyPosition(body).x, 5.0f);
  }
}

// A bullet at 40 units/s moves 0.8 per step, more than the chord it cuts through a body part
// when it passes off centre; it is seen whatever the phase of its steps, and a bullet that
// passes just wide is not.
TEST(PhysicsWorld, FastBulletDoesNotTunnelAtAnyPhase) {
  for (float offset : {0.0f, 0.3f, 0.38f, 0.45f}) {
    const bool shouldHit = offset <= 0.4f;  // capsule 0.3 + bullet 0.1
    for (int phase = 0; phase < 10; ++phase) {
      PhysicsWorld w;
      const ShapeId part = w.addShape(capsule(0.3f, 1.8f, true), at({0, 1, 0}));
      const glm::vec3 start(-4.0f - 0.08f * static_cast<float>(phase), 1, offset);
      const BodyId bullet = w.addBody(BodyDesc{0.1f, false, false, {40, 0, 0}}, at(start));
      w.attach(w.addShape(sphere(0.1f, true), at(start)), bullet);
      int enters = 0;
      for (int i = 0; i < 20; ++i) {
        w.step(kStep);
        enters += countEvents(w, part).enters;
      }
      EXPECT_EQ(enters, shouldHit ? 1 : 0) << "offset " << offset << " phase " << phase;
    }
  }
}

// Launch speed sqrt(g d) at 45 degrees carries a body d units over flat ground.
TEST(PhysicsWorld, FortyFiveDegreeThrowLandsOnTarget) {
  for (float d : {5.0f, 12.0f, 20.0f}) {
    PhysicsWorld w;
    const ShapeId floor = w.addShape(ShapeDesc{ShapeKind::Mesh, {}, 0, 0, 1, {}, ground(40)}, at({}));
    const float v = std::sqrt(9.81f * d);
    const glm::vec3 launch = glm::vec3(std::cos(glm::radians(45.0f)), std::sin(glm::radians(45.0f)), 0) * v;
    const BodyId grenade = w.addBody(BodyDesc{1, false, true, launch}, at({0, 0.1f, 0}));
    const ShapeId shell = w.addShape(sphere(0.1f, true), at({0, 0.1f, 0}));
    w.attach(shell, grenade);
    w.step(kStep);  // leaves the ground it starts on
    glm::vec3 landed(0);
    bool hitGround = false;
    for (int i = 0; i < 500 && !hitGround; ++i) {
      w.step(kStep);
      for (const TriggerEvent& e : w.triggerEvents())
        if (e.enter && (e.a == floor || e.b == floor)) hitGround = true;
      landed = w.bodyPosition(grenade);
    }
    ASSERT_TRUE(hitGround) << d;
    EXPECT_NEAR(landed.x, d, 0.02f * v + 0.15f) << "target " << d;  // within one step of flight
    EXPECT_NEAR(w.gravity.y, -9.81f, 1e-6f);
  }
}

TEST(PhysicsWorld, ForceModesChangeVelocityAsDocumented) {
  PhysicsWorld w;
  const BodyId b = w.addBody(BodyDesc{2, false, false, {}}, at({}));
  w.addForce(b, {100, 0, 0});  // a force is spread over one step: dv = F / m * dt
  w.step(kStep);
  EXPECT_NEAR(w.velocity(b).x, 100.0f / 2.0f * kStep, 1e-5f);
  w.addForce(b, {0, 4, 0}, ForceMode::Impulse);
  w.addForce(b, {0, 0, 3}, ForceMode::VelocityChange);
  w.step(kStep);
  EXPECT_NEAR(w.velocity(b).y, 2.0f, 1e-5f);
  EXPECT_NEAR(w.velocity(b).z, 3.0f, 1e-5f);
  w.setKinematic(b, true);
  w.setVelocity(b, {});
  w.addForce(b, {0, 100, 0});
  const glm::vec3 before = w.bodyPosition(b);
  w.step(kStep);
  EXPECT_EQ(w.bodyPosition(b), before);  // kinematic bodies ignore forces
}

// A shape switched on inside another enters; switching it off sends no leave; switching it on
// again enters anew. Removing a shape sends nothing either.
TEST(PhysicsWorld, EnablingInsideEntersAndDisablingIsSilent) {
  PhysicsWorld w;
  const ShapeId zone = w.addShape(box({4, 4, 4}, true), at({}));
  ShapeDesc inside = sphere(0.5f);
  inside.enabled = false;
  const ShapeId s = w.addShape(inside, at({0.5f, 0, 0}));
  w.step(kStep);
  EXPECT_EQ(countEvents(w, zone).enters, 0);
  w.setShapeEnabled(s, true);
  w.step(kStep);
  EXPECT_EQ(countEvents(w, zone).enters, 1);
  w.step(kStep);
  EXPECT_EQ(countEvents(w, zone).enters, 0);  // still inside: nothing new
  w.setShapeEnabled(s, false);
  w.step(kStep);
  EXPECT_EQ(countEvents(w, zone).leaves, 0);
  w.setShapeEnabled(s, true);
  w.step(kStep);
  EXPECT_EQ(countEvents(w, zone).enters, 1);
  // Off and on again between two steps is a new contact too.
  w.setShapeEnabled(s, false);
  w.setShapeEnabled(s, true);
  w.step(kStep);
  EXPECT_EQ(countEvents(w, zone).enters, 1);
  EXPECT_EQ(countEvents(w, zone).leaves, 0);
  w.removeShape(s);
  w.step(kStep);
  EXPECT_TRUE(w.triggerEvents().empty());
}

TEST(PhysicsWorld, TouchingCountsAndLayerMatrixFiltersContacts) {
  PhysicsWorld w;
  const ShapeId a = w.addShape(box({2, 2, 2}, true, 6), at({0, 0, 0}));
  const ShapeId b = w.addShape(sphere(1.0f, false, 7), at({2, 0, 0}));  // faces touch at x = 1
  w.step(kStep);
  EXPECT_EQ(countEvents(w, a).enters, 1);
  w.ignoreLayerCollision(6, 7);
  w.step(kStep);
  EXPECT_EQ(countEvents(w, a).leaves, 1);  // the pair no longer meets
  w.step(kStep);
  EXPECT_TRUE(w.triggerEvents().empty());
  w.ignoreLayerCollision(6, 7, false);
  w.setShapePose(b, at({2.01f, 0, 0}));  // just apart
  w.step(kStep);
  EXPECT_TRUE(w.triggerEvents().empty());
  EXPECT_FALSE(w.layersIgnored(6, 7));
}

// Rays and overlaps: layer masks, the global trigger rule and its per-query override,
// nearest and all hits, length limits.
TEST(PhysicsWorld, QueriesHonourMasksAndTheTriggerRule) {
  PhysicsWorld w;
  const ShapeId wall = w.addShape(box({1, 4, 4}, false, 0), at({10, 0, 0}));
  const ShapeId detector = w.addShape(sphere(1.0f, true, 8), at({5, 0, 0}));
  const ShapeId enemy = w.addShape(capsule(0.5f, 2, false, 7), at({3, 0, 0}));
  const glm::vec3 o(0, 0, 0), dir(1, 0, 0);
  const uint32_t all = PhysicsWorld::kAllLayers;
  struct Case {
    const char* name;
    uint32_t mask;
    bool hitTriggers;
    float maxDistance;
    ShapeId nearest;  // invalid = no hit
    size_t allHits;
  };
  const Case cases[] = {
      {"everything", all, true, PhysicsWorld::kUnlimited, enemy, 3},
      {"triggers off", all, false, PhysicsWorld::kUnlimited, enemy, 2},
      {"mask skips the enemy", all & ~(1u << 7), true, PhysicsWorld::kUnlimited, detector, 2},
      {"mask and rule leave the wall", all & ~(1u << 7), false, PhysicsWorld::kUnlimited, wall, 1},
      {"too short", all, true, 2.0f, ShapeId{}, 0},
      {"just reaches the enemy", all, true, 2.5f, enemy, 1},
      {"nothing on the layer", 1u << 20, true, PhysicsWorld::kUnlimited, ShapeId{}, 0},
  };
  std::vector<ShapeHit> hits;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    w.queriesHitTriggers = c.hitTriggers;
    ShapeHit hit;
    const bool found = w.raycast(o, dir, c.maxDistance, c.mask, hit);
    EXPECT_EQ(found, c.nearest.valid());
    if (found) {
      EXPECT_EQ(hit.shape, c.nearest);
    }
    EXPECT_EQ(w.raycastAll(o, dir, c.maxDistance, c.mask, hits), c.allHits);
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
  }
  w.queriesHitTriggers = true;
  ShapeHit hit;
  ASSERT_TRUE(w.raycast(o, dir, PhysicsWorld::kUnlimited, all, hit));
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
  // The per-query override beats the global rule.
  EXPECT_FALSE(w.raycast({5, 5, 0}, {0, -1, 0}, 10, all, hit, TriggerQuery::Ignore));
  EXPECT_TRUE(w.raycast({5, 5, 0}, {0, -1, 0}, 10, all, hit, TriggerQuery::Collide));
  // A ray that starts inside a shape does not hit it.
  EXPECT_FALSE(w.raycast({3, 0, 0}, {0, 0, 1}, 10, all, hit));

  std::vector<ShapeId> found;
  EXPECT_EQ(w.overlapSphere({4, 0, 0}, 0.6f, all, found), 2u);  // touches enemy and detector
  EXPECT_EQ(w.overlapSphere({4, 0, 0}, 0.6f, all, found, TriggerQuery::Ignore), 1u);
  w.queriesHitTriggers = false;
  EXPECT_EQ(w.overlapSphere({4, 0, 0}, 0.6f, all, found), 1u);
  EXPECT_EQ(found.front(), enemy);
  EXPECT_EQ(w.overlapBox({9, 0, 0}, {0.5f, 0.5f, 0.5f}, glm::quat(1, 0, 0, 0), all, found), 1u);
  EXPECT_EQ(found.front(), wall);  // faces touch at x = 9.5
  EXPECT_EQ(w.overlapBox({9, 0, 0}, {0.5f, 0.5f, 0.5f}, glm::quat(1, 0, 0, 0), 1u << 7, found), 0u);
  // Turned 45 degrees about y the box reaches further and meets the wall deeper.
  EXPECT_EQ(w.overlapBox({8.85f, 0, 0}, {0.5f, 0.5f, 0.5f},
                         glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)), all, found),
            1u);
}

TEST(PhysicsWorld, RaysHitTheGroundMeshAndMovedShapes) {
  PhysicsWorld w;
  const ShapeId floor = w.addShape(ShapeDesc{ShapeKind::Mesh, {}, 0, 0, 1, {}, ground(30)}, at({}));
  ShapeHit hit;
  ASSERT_TRUE(w.raycast({3, 10, -4}, {0, -1, 0}, PhysicsWorld::kUnlimited, PhysicsWorld::kAllLayers, hit));
  EXPECT_EQ(hit.shape, floor);
  EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
  // A slanted ray from a camera.
  ASSERT_TRUE(w.raycast({0, 10, -10}, {0, -1, 1}, 100, PhysicsWorld::kAllLayers, hit));
  EXPECT_NEAR(hit.point.z, 0.0f, 1e-3f);
  // Queries see a shape where it was moved to, between steps too.
  const ShapeId ball = w.addShape(sphere(1), at({20, 5, 20}));
  w.step(kStep);
  w.setShapePose(ball, at({0, 5, 0}));
  ASSERT_TRUE(w.raycast({0, 10, 0}, {0, -1, 0}, 100, PhysicsWorld::kAllLayers, hit));
  EXPECT_EQ(hit.shape, ball);
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
}

// Solid bodies are moved by Bullet: a falling crate comes to rest on the ground mesh.
TEST(PhysicsWorld, SolidBodyRestsOnTheGround) {
  PhysicsWorld w;
  w.addShape(ShapeDesc{ShapeKind::Mesh, {}, 0, 0, 1, {}, ground(20)}, at({}));
  const BodyId crate = w.addBody(BodyDesc{}, at({0, 3, 0}));
  w.attach(w.addShape(box({1, 1, 1}), at({0, 3, 0})), crate);
  for (int i = 0; i < 150; ++i) w.step(kStep);
  EXPECT_NEAR(w.bodyPosition(crate).y, 0.5f, 0.05f);
  EXPECT_LT(glm::length(w.velocity(crate)), 0.1f);
}

// Broken input is left out with a warning; the rest of the world carries on.
TEST(PhysicsWorld, BrokenShapesAndMeshesAreLeftOut) {
  LogCapture log;
  PhysicsWorld w;
  const ShapeId zone = w.addShape(box({2, 2, 2}, true), at({}));
  w.addShape(sphere(0.5f), at({std::nanf(""), 0, 0}));
  w.addShape(sphere(0.5f), at({0.5f, 0, 0}));
  w.step(kStep);
  EXPECT_EQ(countEvents(w, zone).enters, 1);
  EXPECT_TRUE(log.containsPart("no finite position"));
  const TriangleMesh mesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2, 0, 1, 7});
  EXPECT_EQ(mesh.triangleCount(), 1u);
  EXPECT_TRUE(log.containsPart("dropped 1 triangles"));
  ShapeHit hit;
  EXPECT_FALSE(w.raycast({0, 5, 0}, {0, 0, 0}, 10, PhysicsWorld::kAllLayers, hit));  // no direction
  EXPECT_FALSE(w.raycast({0, 5, 0}, {0, -1, 0}, -1, PhysicsWorld::kAllLayers, hit));
}

// Room made ahead for bodies changes nothing about which bodies are handed out: the same ids
// in the same order as a world that grew one by one, with freed bodies taken again first, and
// a body added past the room still comes. Replays of recorded battles depend on that order.
TEST(PhysicsWorld, RoomMadeForBodiesHandsOutTheSameBodies) {
  struct Case {
    const char* what;
    int before;   // bodies added before the room is made
    int freed;    // of those, removed (the latest first)
    size_t room;  // bodies the room is made for
    int after;    // bodies added afterwards
  };
  const Case cases[] = {
      {"an empty world", 0, 0, 8, 5},
      {"past the room", 0, 0, 3, 6},
      {"freed bodies waiting", 6, 3, 12, 9},
      {"room smaller than the world", 6, 2, 4, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto play = [&](bool reserve) {
      PhysicsWorld w;
      std::vector<BodyId> ids;
      for (int i = 0; i < c.before; ++i) ids.push_back(w.addBody(BodyDesc{}, at({float(i), 0, 0})));
      for (int i = 0; i < c.freed; ++i) w.removeBody(ids[ids.size() - 1 - static_cast<size_t>(i)]);
      if (reserve) w.reserveBodies(c.room);
      std::vector<std::pair<uint32_t, uint32_t>> handed;
      for (int i = 0; i < c.after; ++i) {
        const BodyId b = w.addBody(BodyDesc{}, at({0, float(i), 0}));
        EXPECT_TRUE(w.alive(b));
        handed.push_back({b.index, b.generation});
      }
      return handed;
    };
    EXPECT_EQ(play(true), play(false));
  }
}

}  // namespace
}  // namespace lh
