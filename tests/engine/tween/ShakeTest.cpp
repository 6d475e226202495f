/*
 * Runs shakes frame by frame and checks that they move, stay in bounds and return to where they
 * began. The tween tests go through the world's steps, while the last one asks ShakePath for its
 * points directly. Shakes draw on the shared Random state, so a repeatable path needs a seed set
 * just before it.
 */
#include "engine/core/Random.h"
#include "engine/tween/ShakePath.h"
#include "tests/engine/tween/TweenFixture.h"

#include <glm/gtc/epsilon.hpp>

#include <vector>

namespace lh {
namespace {

using Shakes = TweenFixture;

// Positions of a 0.5 s barrier-style shake, frame by frame, from (2, 0, 1).
std::vector<glm::vec3> shakePath(World& world, Transform& t, bool fadeOut) {
  // Resetting the position gives each run the same origin, so paths from separate calls can be
  // compared.
  t.setLocalPosition({2, 0, 1});
  tweens::shakePosition(t, 0.5f, 0.2f, 10, 90, false, fadeOut);
  std::vector<glm::vec3> path;
  // Thirty frames of 1/60 s cover the whole 0.5 s, so the last entry is the resting position.
  for (int i = 0; i < 30; ++i) {
    world.step(1 / 60.0f);
    path.push_back(t.localPosition());
  }
  return path;
}

TEST_F(Shakes, AShakeStaysWithinItsStrengthAndEndsWhereItBegan) {
  for (bool fadeOut : {true, false}) {
    SCOPED_TRACE(fadeOut ? "fading" : "not fading");
    const std::vector<glm::vec3> path = shakePath(world, t, fadeOut);
    float farthest = 0;
    for (const glm::vec3& p : path) farthest = std::max(farthest, glm::length(p - glm::vec3(2, 0, 1)));
    EXPECT_GT(farthest, 0.05f);
    // The strength bounds each axis separately, so the farthest corner is strength times the
    // square root of 3, about 0.346 here.
    EXPECT_LE(farthest, 0.2f * 1.7321f + 1e-5f);  // strength on each axis
    EXPECT_EQ(path.back(), glm::vec3(2, 0, 1));
    EXPECT_EQ(system().activeCount(), 0u);
  }
}

TEST_F(Shakes, TheSameSeedShakesTheSameWay) {
  Random::seed(7);
  const std::vector<glm::vec3> a = shakePath(world, t, true);
  // The first shake used up random numbers, so the seed must be set again for the second to match.
  Random::seed(7);
  const std::vector<glm::vec3> b = shakePath(world, t, true);
  Random::seed(8);
  const std::vector<glm::vec3> c = shakePath(world, t, true);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST_F(Shakes, ZeroStrengthAxesStayStillAndSnappingGivesWholeUnits) {
  t.setLocalPosition({0, 5, 0});
  tweens::shakePosition(t, 1, glm::vec3(3, 0, 3), 10, 90, /*snapping=*/true, true);
  bool moved = false;
  for (int i = 0; i < 60; ++i) {
    world.step(1 / 60.0f);
    const glm::vec3 p = t.localPosition();
    EXPECT_EQ(p.y, 5);
    // Snapping applies to every frame, not just to the end. The start is whole too, so rounding
    // cannot shift the resting place.
    EXPECT_EQ(p, glm::round(p));
    moved = moved || p != glm::vec3(0, 5, 0);
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(t.localPosition(), glm::vec3(0, 5, 0));
}

TEST_F(Shakes, RotationShakesReturnAndEndlessShakesStopAtTheStartWhenCompleted) {
  const glm::quat start = Transform::fromEuler({0, 30, 0});
  t.setLocalRotation(start);
  tweens::shakeRotation(t, 0.25f, 20);
  play(0.125f);
  // The absolute dot product is 1 for equal rotations, whichever sign the quaternion has, and
  // falls below 1 as they part.
  EXPECT_LT(std::abs(glm::dot(t.localRotation(), start)), 1 - 1e-6f);
  play(0.125f);
  EXPECT_GT(std::abs(glm::dot(t.localRotation(), start)), 1 - 1e-6f);

  // A decoration that shakes forever, one second per cycle.
  t.setLocalPosition({1, 1, 1});
  Tween forever = tweens::shakePosition(t, 1, 0.5f, 10, 90).loops(-1);
  // This stops half-way through the fourth cycle, away from the points where a cycle begins or
  // ends.
  play(3.5f);
  EXPECT_TRUE(forever.isActive());
  EXPECT_NE(t.localPosition(), glm::vec3(1, 1, 1));
  // An endless shake has no last cycle to run to, so completing it puts the object back at its
  // start.
  EXPECT_EQ(tweens::kill(t, /*complete=*/true), 1);
  EXPECT_EQ(t.localPosition(), glm::vec3(1, 1, 1));
}

TEST(ShakePath, PointsAlternateAboutOneAxisWithNoRandomness) {
  const glm::vec3 strength(1, 1, 0);
  const int n = ShakePath::segments(1, 6);
  ASSERT_EQ(n, 6);
  // Compares neighbours among points 1 to 5; the two ends, 0 and n, are left out. A dot product of
  // -1 between unit vectors means opposite directions.
  for (int i = 1; i + 1 < n; ++i) {
    const glm::vec3 a = ShakePath::point(strength, n, 0, false, 99, i);
    const glm::vec3 b = ShakePath::point(strength, n, 0, false, 99, i + 1);
    EXPECT_NEAR(glm::dot(glm::normalize(a), glm::normalize(b)), -1, 1e-5f);  // straight back
    EXPECT_EQ(a.z, 0);
  }
  EXPECT_EQ(ShakePath::segments(0.2f, 7), 2);  // never fewer than two swings
}

}  // namespace
}  // namespace lh
