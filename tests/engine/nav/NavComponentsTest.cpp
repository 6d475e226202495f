// Navigation on scene objects: a surface built from a map's colliders and agents that walk
// their objects over it on scaled time.

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>

namespace lh {
namespace {

class NavComponents : public ::testing::Test {
 protected:
  // A 20 x 20 map with a crate in the middle and a pillar that is only a trigger.
  GameObject* buildMap() {
    GameObject* map = world.createObject("map");
    map->setActive(false);
    GameObject* ground = world.createObject("ground", &map->transform());
    ground->addComponent<MeshCollider>()->setMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}},
                                                  {0, 2, 1, 0, 3, 2});
    GameObject* crate = world.createObject("crate", &map->transform());
    crate->transform().setPosition({0, 1, 0});
    crate->addComponent<BoxCollider>()->size = {4, 2, 4};
    GameObject* zone = world.createObject("zone", &map->transform());
    zone->transform().setPosition({-6, 1, 0});
    auto* z = zone->addComponent<BoxCollider>();
    z->size = {3, 2, 3};
    z->isTrigger = true;  // not an obstacle
    map->addComponent<NavMeshSurface>();
    map->setActive(true);
    return map;
  }
  GameObject* walker(glm::vec3 at) {
    GameObject* o = world.createObject("walker");
    o->transform().setPosition(at);
    auto* body = o->addComponent<CapsuleCollider>();  // its own body never blocks the mesh
    body->isTrigger = false;
    return o;
  }
  World world;
};

TEST_F(NavComponents, SurfaceBuildsFromTheMapsSolidColliders) {
  buildMap();
  // The crate's footprint is off the mesh; the trigger zone's is on it.
  EXPECT_FALSE(NavMesh::samplePosition({0, 0, 0}, 1.0f).has_value());
  auto onZone = NavMesh::samplePosition({-6, 0, 0}, 0.5f);
  ASSERT_TRUE(onZone.has_value());
  EXPECT_NEAR(onZone->y, 0.0f, 0.05f);
  std::vector<glm::vec3> corners;
  EXPECT_EQ(NavMesh::calculatePath({0, 0, -6}, {0, 0, 6}, corners), NavPathStatus::Complete);
  EXPECT_GE(corners.size(), 3u);
}

TEST_F(NavComponents, AgentWalksItsObjectAroundTheCrateAndFacesTheWay) {
  buildMap();
  GameObject* w = walker({0, 0, -6});
  auto* agent = w->addComponent<NavMeshAgent>();
  agent->speed = 4.0f;
  world.step();
  ASSERT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->setDestination({0, 0, 6}));
  EXPECT_TRUE(agent->hasPath());
  EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);
  bool turned = false;
  for (int i = 0; i < 300; ++i) {
    world.step();
    const glm::vec3 p = w->transform().position();
    ASSERT_FALSE(std::fabs(p.x) < 2.4f && std::fabs(p.z) < 2.4f) << "walked into the crate at frame " << i;
    if (glm::length(agent->velocity()) > 1.0f) {
      const glm::vec3 facing = w->transform().forward();
      turned = turned || glm::dot(facing, glm::normalize(agent->velocity())) > 0.9f;
    }
  }
  EXPECT_TRUE(turned);
  EXPECT_LT(glm::length(w->transform().position() - glm::vec3(0, 0, 6)), 0.1f);

  // Paused time moves no one.
  ASSERT_TRUE(agent->setDestination({6, 0, 6}));
  world.clock().timeScale = 0.0f;
  world.stepFrames(30);
  EXPECT_LT(glm::length(w->transform().position() - glm::vec3(0, 0, 6)), 0.1f);
  world.clock().timeScale = 2.0f;  // a fast battle: one second of frames is two of walking
  world.stepFrames(60);
  EXPECT_LT(glm::length(w->transform().position() - glm::vec3(6, 0, 6)), 0.1f);
}

TEST_F(NavComponents, MovedObjectsAndSwitchedOffAgents) {
  buildMap();
  GameObject* w = walker({-8, 0, -8});
  auto* agent = w->addComponent<NavMeshAgent>();
  world.step();
  agent->setDestination({-8, 0, 8});
  world.stepFrames(10);
  // Code that moves the object moves the agent; it carries on to its destination.
  w->transform().setPosition({8, 0, -8});
  world.stepFrames(600);
  EXPECT_LT(glm::length(w->transform().position() - glm::vec3(-8, 0, 8)), 0.1f);
  // A switched-off agent plans nothing; switched on again it stands where its object is.
  agent->setEnabled(false);
  EXPECT_FALSE(agent->setDestination({0, 0, -8}));
  w->transform().setPosition({8, 0, 8});
  agent->setEnabled(true);
  EXPECT_TRUE(agent->warp({8, 0, 8}));
  EXPECT_FALSE(agent->hasPath());
  EXPECT_TRUE(agent->setDestination({8, 0, 4}));
  world.stepFrames(200);
  EXPECT_LT(glm::length(w->transform().position() - glm::vec3(8, 0, 4)), 0.1f);
}

}  // namespace
}  // namespace lh
