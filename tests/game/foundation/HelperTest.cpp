#include "game/foundation/Helper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lh {
namespace {

TEST(HelperTest, AbbreviateNumber) {
  struct Case {
    float number;
    int digits;
    int cap;
    const char* expected;
  };
  const Case cases[] = {
      // Short enough: the plain form, trailing zeros and a bare point dropped.
      {1234.5f, 2, 10, "1234.5"},
      {7, 2, 10, "7"},
      {0.456f, 2, 10, "0.46"},
      {1500, 1, 4, "1500"},
      {0, 2, 5, "0"},
      // Too long: the largest divisor the absolute value reaches.
      {1500, 1, 3, "1.5K"},
      {-2000000, 0, 3, "-2M"},
      {2500000000.0f, 1, 3, "2.5B"},
      {123456, 0, 5, "123K"},
      {999999, 0, 3, "1000K"},  // rounds up within its own suffix
      // No divisor fits: the long form stays.
      {999, 2, 1, "999"},
      {-0.125f, 3, 2, "-0.125"},
      // Halves round away from zero, on the digits a float holds.
      {0.125f, 2, 10, "0.13"},
      {-0.125f, 2, 10, "-0.13"},
      {1.005f, 2, 10, "1.01"},
      {2.5f, 0, 10, "3"},
      {9.999f, 2, 10, "10"},
      // A value that rounds to nothing has no sign; a negative digit count means none.
      {-0.001f, 2, 10, "0"},
      {3.7f, -1, 10, "4"},
      // Beyond a float's seven digits the rest is zeros, not noise.
      {16777217.0f, 0, 20, "16777220"},
      {0.000123456f, 6, 20, "0.000123"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Helper::AbbreviateNumber(c.number, c.digits, c.cap), c.expected)
        << c.number << " digits " << c.digits << " cap " << c.cap;
  }
}

TEST(HelperTest, NumbersThatAreNotFiniteAreShownAsSuch) {
  EXPECT_EQ(Helper::AbbreviateNumber(NAN, 2, 1), "NaN");
  EXPECT_EQ(Helper::AbbreviateNumber(INFINITY, 2, 1), "Infinity");
  EXPECT_EQ(Helper::AbbreviateNumber(-INFINITY, 2, 1), "-Infinity");
}

}  // namespace
}  // namespace lh
