/*
 * Checks the easing curves by sampling them: both ends and the middle of each curve, then the
 * overshoot of the two Back curves. The first test walks the Ease enumeration itself, so a new
 * curve without a row in the midpoint table fails.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace lh {
namespace {

// The value of each curve half-way through; every curve must have a row.
const std::map<Ease, float> kMidpoints = {
    {Ease::Linear, 0.5f},       {Ease::InSine, 0.2928932f},  {Ease::OutSine, 0.7071068f},
    {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},     {Ease::OutCubic, 0.875f},
    {Ease::InOutCubic, 0.5f},   {Ease::InExpo, 0.03125f},    {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},    {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f},
    {Ease::InOutBack, 0.5f},    {Ease::InBounce, 0.234375f}, {Ease::OutBounce, 0.765625f},
    {Ease::OutElastic, 1.015625f},
};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndPassesItsMidpoint) {
  for (Ease e : enumValues<Ease>()) {
    SCOPED_TRACE(std::string(enumName(e)));
    ASSERT_TRUE(kMidpoints.count(e)) << "no midpoint row";
    // The ends are compared exactly, since a tween must land on its target without a rounding
    // remainder.
    EXPECT_EQ(ease(e, 0.0f), 0.0f);
    EXPECT_EQ(ease(e, 1.0f), 1.0f);
    EXPECT_NEAR(ease(e, 0.5f), kMidpoints.at(e), 1e-5f);
    // Outside 0..1 the played fraction is clamped.
    EXPECT_EQ(ease(e, -0.5f), 0.0f);
    EXPECT_EQ(ease(e, 1.5f), 1.0f);
  }
}

TEST(Ease, BackCurvesOvershootByAboutTenPercent) {
  // Starting from 0 is harmless, as the peak lies above 1 and the dip below 0. The 1001 samples
  // may miss the true extremes slightly, hence the tolerance.
  float peak = 0, dip = 0;
  for (int i = 0; i <= 1000; ++i) {
    const float t = i / 1000.0f;
    peak = std::max(peak, ease(Ease::OutBack, t));
    dip = std::min(dip, ease(Ease::InBack, t));
  }
  EXPECT_NEAR(peak, 1.1f, 0.002f);
  EXPECT_NEAR(dip, -0.1f, 0.002f);
}

}  // namespace
}  // namespace lh
