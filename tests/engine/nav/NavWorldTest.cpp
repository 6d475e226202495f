// Navigation without scene objects: mesh building, paths, agents and their avoidance.

#include "engine/nav/NavWorld.h"
#include "tests/engine/nav/LaneFixture.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

namespace lh {
namespace {

constexpr float kDt = 0.02f;

std::shared_ptr<NavSurface> buildSurface(const test::TriangleSoup& soup, float agentRadius = 0.5f) {
  auto surface = std::make_shared<NavSurface>();
  NavBuildSettings settings;
  settings.agentRadius = agentRadius;
  EXPECT_TRUE(surface->build(soup.vertices, soup.indices, settings));
  return surface;
}

bool insideFootprint(const glm::vec3& p, float cx, float cz, float half) {
  return std::fabs(p.x - cx) < half && std::fabs(p.z - cz) < half;
}

TEST(NavWorld, BuildsTheLaneQuicklyAndSamplesPositions) {
  const auto surface = buildSurface(test::battleLane());
  EXPECT_GT(surface->polygonCount(), 8);
  NavWorld nav;
  nav.setSurface(surface);
  ASSERT_TRUE(nav.hasMesh());
  // On the ground, near it, and too far from it.
  auto onGround = nav.samplePosition({0, 0.5f, -25}, 1.0f);
  ASSERT_TRUE(onGround.has_value());
  EXPECT_NEAR(onGround->y, 0.0f, 0.25f);
  EXPECT_NEAR(onGround->z, -25.0f, 0.01f);
  auto nearEdge = nav.samplePosition({11, 0, 0}, 3.0f);  // 1 past the ground, eroded by 0.5
  ASSERT_TRUE(nearEdge.has_value());
  EXPECT_NEAR(nearEdge->x, 9.3f, 0.25f);  // within a cell or two of the erosion
  EXPECT_FALSE(nav.samplePosition({11, 0, 0}, 1.0f).has_value());
  EXPECT_FALSE(nav.samplePosition({0, 40, 0}, 5.0f).has_value());
  NavSurface empty;
  EXPECT_FALSE(empty.build({}, {}));
  EXPECT_TRUE(empty.empty());
}

// A box in the way: the path bends round it and the walking agent never steps inside it.
TEST(NavWorld, PathGoesAroundABoxObstacle) {
  test::TriangleSoup soup;
  soup.ground(-10, -10, 10, 10);
  soup.box(0, 0, 4, 4, 2);
  NavWorld nav;
  nav.setSurface(buildSurface(soup));
  std::vector<glm::vec3> corners;
  ASSERT_EQ(nav.calculatePath({0, 0, -6}, {0, 0, 6}, corners), NavPathStatus::Complete);
  ASSERT_GE(corners.size(), 3u);
  float length = 0;
  for (size_t i = 1; i < corners.size(); ++i) length += glm::length(corners[i] - corners[i - 1]);
  EXPECT_GT(length, 12.5f);

  const NavAgentId agent = nav.addAgent({0, 0, -6});
  ASSERT_TRUE(nav.setDestination(agent, {0, 0, 6}));
  EXPECT_EQ(nav.pathStatus(agent), NavPathStatus::Complete);
  EXPECT_TRUE(nav.hasPath(agent));
  for (int i = 0; i < 400; ++i) {
    nav.update(kDt);
    ASSERT_FALSE(insideFootprint(nav.position(agent), 0, 0, 2.0f + 0.4f)) << "step " << i;
  }
  EXPECT_LT(glm::length(nav.position(agent) - glm::vec3(0, 0, 6)), 0.06f);
  EXPECT_LT(glm::length(nav.velocity(agent)), 0.05f);
  EXPECT_LT(nav.remainingDistance(agent), 0.1f);
}

// Targets the agent cannot reach: off the mesh nearby gives a partial path to the nearest
// point; far from any mesh gives no path at all.
TEST(NavWorld, UnreachableTargetsGivePartialOrInvalidPaths) {
  test::TriangleSoup soup;
  soup.ground(-10, -10, 10, 10);
  soup.box(0, 5, 4, 4, 2);  // its top is an island no one can climb to
  NavWorld nav;
  nav.setSurface(buildSurface(soup));
  const NavAgentId agent = nav.addAgent({0, 0, -6});
  struct Case {
    const char* name;
    glm::vec3 target;
    NavPathStatus status;
  };
  const Case cases[] = {
      {"on the ground", {3, 0, -2}, NavPathStatus::Complete},
      {"past the edge", {0, 0, 13}, NavPathStatus::Partial},
      {"on top of the box", {0, 2, 5}, NavPathStatus::Partial},
      {"far away", {0, 0, 60}, NavPathStatus::Invalid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool planned = nav.setDestination(agent, c.target);
    EXPECT_EQ(planned, c.status != NavPathStatus::Invalid);
    EXPECT_EQ(nav.hasPath(agent), planned);
    EXPECT_EQ(nav.pathStatus(agent), c.status);
  }
  // The partial path still leads to the nearest reachable point.
  ASSERT_TRUE(nav.setDestination(agent, {0, 0, 13}));
  for (int i = 0; i < 600; ++i) nav.update(kDt);
  EXPECT_NEAR(nav.position(agent).z, 9.3f, 0.25f);
  nav.resetPath(agent);
  EXPECT_FALSE(nav.hasPath(agent));
  EXPECT_EQ(nav.pathStatus(agent), NavPathStatus::Complete);
}

TEST(NavWorld, StopWarpAndMovingDestinations) {
  test::TriangleSoup soup;
  soup.ground(-10, -10, 10, 10);
  NavWorld nav;
  nav.setSurface(buildSurface(soup));
  const NavAgentId agent = nav.addAgent({-5, 0, 0});
  nav.setDestination(agent, {5, 0, 0});
  for (int i = 0; i < 25; ++i) nav.update(kDt);
  const float moved = nav.position(agent).x;
  EXPECT_GT(moved, -5.0f);
  nav.setStopped(agent, true);
  for (int i = 0; i < 50; ++i) nav.update(kDt);  // brakes, then stands
  const float stoppedAt = nav.position(agent).x;
  for (int i = 0; i < 25; ++i) nav.update(kDt);
  EXPECT_EQ(nav.position(agent).x, stoppedAt);
  EXPECT_TRUE(nav.hasPath(agent));
  nav.setStopped(agent, false);
  // A destination that walks along is followed without losing the path.
  for (int i = 0; i < 300; ++i) {
    nav.setDestination(agent, {5, 0, -4.0f + 8.0f * static_cast<float>(i) / 300.0f});
    nav.update(kDt);
  }
  EXPECT_EQ(nav.pathStatus(agent), NavPathStatus::Complete);
  EXPECT_LT(glm::length(nav.position(agent) - glm::vec3(5, 0, 4)), 0.5f);
  // Warp puts it on the nearest mesh point and drops the path.
  EXPECT_TRUE(nav.warp(agent, {-3, 1, -3}));
  EXPECT_FALSE(nav.hasPath(agent));
  EXPECT_NEAR(nav.position(agent).x, -3.0f, 1e-3f);
  EXPECT_NEAR(nav.position(agent).y, 0.0f, 0.25f);
  EXPECT_FALSE(nav.warp(agent, {0, 0, 40}));
  EXPECT_FALSE(nav.isOnNavMesh(agent));
  EXPECT_FALSE(nav.setDestination(agent, {0, 0, 0}));
}

// Two agents meet head on. The less important one steps aside; the more important one keeps
// its line. Swapping the priorities swaps the roles.
TEST(NavWorld, LessImportantAgentYieldsToMoreImportantOne) {
  test::TriangleSoup soup;
  soup.ground(-12, -6, 12, 6);
  const auto surface = buildSurface(soup);
  for (bool firstIsImportant : {true, false}) {
    SCOPED_TRACE(firstIsImportant ? "first important" : "second important");
    NavWorld nav;
    nav.setSurface(surface);
    NavAgentParams important, ordinary;
    important.avoidancePriority = 10;
    ordinary.avoidancePriority = 60;
    const NavAgentId a = nav.addAgent({-8, 0, 0}, firstIsImportant ? important : ordinary);
    const NavAgentId b = nav.addAgent({8, 0, 0.05f}, firstIsImportant ? ordinary : important);
    nav.setDestination(a, {8, 0, 0});
    nav.setDestination(b, {-8, 0, 0});
    float swerveA = 0, swerveB = 0, closest = 100;
    for (int i = 0; i < 400; ++i) {
      nav.update(kDt);
      swerveA = std::max(swerveA, std::fabs(nav.position(a).z));
      swerveB = std::max(swerveB, std::fabs(nav.position(b).z - 0.05f));
      closest = std::min(closest, glm::length(nav.position(a) - nav.position(b)));
    }
    const float importantSwerve = firstIsImportant ? swerveA : swerveB;
    const float ordinarySwerve = firstIsImportant ? swerveB : swerveA;
    EXPECT_LT(importantSwerve, 0.1f);
    EXPECT_GT(ordinarySwerve, 0.6f);
    EXPECT_GT(closest, 0.9f);  // they passed without running into each other
    EXPECT_NEAR(nav.position(a).x, 8.0f, 0.2f);
    EXPECT_NEAR(nav.position(b).x, -8.0f, 0.2f);
  }
}

// A full lane: 250 agents of mixed speeds and priorities, two flows crossing each other end to
// end, then all of them crowding round one spot. Through all of it no agent leaves the mesh, no
// two run into each other, and none shakes: a visible back-and-forth shows as a step whose move
// (over 0.2 units/s) turns back on the step before. (Bare DetourCrowd, same lane: agents end up
// fully on top of each other and the worst shakes 50 times.)
TEST(NavWorld, TwoHundredFiftyAgentsStayOnTheMeshAndStayCalm) {
  NavWorld nav;
  nav.setSurface(buildSurface(test::battleLane(), 0.4f));
  constexpr int kAgents = 250;
  constexpr float kRadius = 0.4f;
  std::vector<NavAgentId> ids;
  std::vector<float> heading;
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> ux(-8, 8);
  for (int i = 0; i < kAgents; ++i) {
    const int team = i % 2, k = i / 2;
    const glm::vec3 at(-8.0f + static_cast<float>(k % 13) * 1.3f, 0,
                       (team ? 26.0f : -26.0f) + (team ? -1.3f : 1.3f) * static_cast<float>(k / 13));
    NavAgentParams p;
    p.radius = kRadius;
    p.speed = 2.0f + 0.3f * static_cast<float>(i % 5);
    p.avoidancePriority = i % 100;
    ids.push_back(nav.addAgent(at, p));
    heading.push_back(team ? -1.0f : 1.0f);
    ASSERT_TRUE(nav.setDestination(ids.back(), {ux(rng), 0, heading.back() * 27.0f}));
  }
  std::vector<glm::vec3> last(kAgents), lastMove(kAgents, glm::vec3(0));
  std::vector<int> shakes(kAgents, 0);
  float closest = 1e9f;
  auto check = [&](int step) {
    for (int i = 0; i < kAgents; ++i) {
      const glm::vec3 p = nav.position(ids[i]);
      ASSERT_TRUE(nav.isOnNavMesh(ids[i]));
      const auto onMesh = nav.samplePosition(p, 0.3f);
      ASSERT_TRUE(onMesh && glm::length(*onMesh - p) < 0.05f) << "agent " << i << " left the mesh at step " << step;
      const glm::vec3 move = p - last[i];
      if (glm::length(move) > 0.004f && glm::length(lastMove[i]) > 0.004f && glm::dot(move, lastMove[i]) < 0.0f)
        ++shakes[i];
      lastMove[i] = move;
      last[i] = p;
    }
    for (int i = 0; i < kAgents; ++i)
      for (int j = i + 1; j < kAgents; ++j)
        closest = std::min(closest, glm::length(nav.position(ids[i]) - nav.position(ids[j])));
  };
  for (int i = 0; i < kAgents; ++i) last[i] = nav.position(ids[i]);

  int crossings = 0;
  for (int step = 0; step < 1000; ++step) {  // 20 s of crossing flows
    nav.update(kDt);
    check(step);
    for (int i = 0; i < kAgents; ++i) {
      if (std::fabs(nav.position(ids[i]).z - heading[i] * 27.0f) > 1.5f) continue;
      heading[i] = -heading[i];
      ++crossings;
      nav.setDestination(ids[i], {ux(rng), 0, heading[i] * 27.0f});
    }
  }
  EXPECT_GT(crossings, 30);  // the flows got through each other (54 units at 2-3 units/s)
  EXPECT_LE(*std::max_element(shakes.begin(), shakes.end()), 20);

  std::fill(shakes.begin(), shakes.end(), 0);
  for (int i = 0; i < kAgents; ++i) {
    NavAgentParams p = *nav.params(ids[i]);
    p.stoppingDistance = 1.5f;
    nav.setParams(ids[i], p);
    nav.setDestination(ids[i], {0, 0, 27});
  }
  std::vector<glm::vec3> from(kAgents);
  std::vector<float> walked(kAgents, 0.0f);
  for (int step = 1000; step < 2500; ++step) {  // 30 s of crowding one spot
    nav.update(kDt);
    check(step);
    if (step == 2250) for (int i = 0; i < kAgents; ++i) from[i] = nav.position(ids[i]);
    if (step > 2250) for (int i = 0; i < kAgents; ++i) walked[i] += glm::length(lastMove[i]);
  }
  EXPECT_GT(closest, 0.4f * 2 * kRadius);  // nobody walked through anybody
  EXPECT_LE(*std::max_element(shakes.begin(), shakes.end()), 6);
  // At the end the crowd has come to rest: whoever still moves goes somewhere; nobody keeps
  // shuffling on the spot (a walk much longer than the way made).
  for (int i = 0; i < kAgents; ++i) {
    const float made = glm::length(nav.position(ids[i]) - from[i]);
    EXPECT_LT(walked[i] - made, 1.0f) << "agent " << i << " walked " << walked[i] << " to get " << made;
  }
}

}  // namespace
}  // namespace lh
