#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <vector>

namespace lh {
namespace {

TEST(RandomTest, IntegerRangesExcludeTheUpperBoundAndReachEveryOtherValue) {
  Random::seed(1);
  int seen[3] = {};
  for (int i = 0; i < 3000; ++i) {
    const int r = Random::range(0, 3);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 3);
    ++seen[r];
  }
  for (int count : seen) EXPECT_GT(count, 900);  // about 1000 each

  for (int i = 0; i < 1000; ++i) {
    const int neg = Random::range(-3, -1);
    ASSERT_TRUE(neg == -3 || neg == -2) << neg;
    const int wide = Random::range(INT_MIN, INT_MAX);
    ASSERT_LT(wide, INT_MAX);
  }
  // An empty or reversed range gives its lower end.
  EXPECT_EQ(Random::range(5, 5), 5);
  EXPECT_EQ(Random::range(5, 2), 5);
}

TEST(RandomTest, FloatRangesIncludeBothEnds) {
  Random::seed(2);
  for (int i = 0; i < 10000; ++i) {
    const float v = Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    const float r = Random::range(2.0f, 3.0f);
    ASSERT_GE(r, 2.0f);
    ASSERT_LE(r, 3.0f);
    const float reversed = Random::range(3.0f, -1.0f);
    ASSERT_GE(reversed, -1.0f);
    ASSERT_LE(reversed, 3.0f);
  }
  EXPECT_EQ(Random::range(1.5f, 1.5f), 1.5f);
}

TEST(RandomTest, PointsFallInsideTheUnitDiscAndCoverIt) {
  Random::seed(3);
  int outerRing = 0;  // |p| > 0.7: 51% of the disc's area
  int quadrant[4] = {};
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) {
    const glm::vec2 p = Random::insideUnitCircle();
    ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
    if (p.x * p.x + p.y * p.y > 0.49f) ++outerRing;
    ++quadrant[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)];
  }
  EXPECT_NEAR(outerRing / double(draws), 0.51, 0.02);
  for (int q : quadrant) EXPECT_NEAR(q / double(draws), 0.25, 0.02);
}

std::vector<double> drawMixed() {
  std::vector<double> out;
  for (int i = 0; i < 50; ++i) {
    out.push_back(Random::range(0, 1000));
    out.push_back(Random::range(-5.0f, 5.0f));
    const glm::vec2 p = Random::insideUnitCircle();
    out.push_back(p.x);
    out.push_back(p.y);
  }
  return out;
}

TEST(RandomTest, ASeedReplaysTheSameNumbers) {
  Random::seed(42);
  EXPECT_EQ(Random::currentSeed(), 42u);
  const std::vector<double> first = drawMixed();
  Random::seed(42);
  EXPECT_EQ(drawMixed(), first);
  Random::seed(43);
  EXPECT_NE(drawMixed(), first);
}

// Recorded runs replay only while the numbers for a seed stay the same on every compiler,
// library and version of this code. The generator's output is fixed by the C++ standard
// (the 10000th number of the default seed); the numbers made from it are pinned here.
TEST(RandomTest, TheNumbersForASeedNeverChange) {
  std::mt19937_64 reference;
  reference.discard(9999);
  EXPECT_EQ(reference(), 9981545732273789042ull);

  Random::seed(7);
  std::vector<int> dice;
  for (int i = 0; i < 8; ++i) dice.push_back(Random::range(1, 7));
  EXPECT_EQ(dice, (std::vector<int>{4, 1, 1, 1, 2, 1, 4, 5}));
  EXPECT_EQ(Random::value(), 0.257158071f);
  EXPECT_EQ(Random::range(-5.0f, 5.0f), 2.17905712f);
  const glm::vec2 p = Random::insideUnitCircle();
  EXPECT_EQ(p.x, 0.511490107f);
  EXPECT_EQ(p.y, 0.192377567f);
}

}  // namespace
}  // namespace lh
