/*
 * Computes each easing curve from a closed formula, without any state. ease() settles both ends
 * before it chooses a curve, so the formulas only see 0 < t < 1 and the exact 0 and 1 do not
 * depend on them: InExpo's alone would give 2^-10 at t = 0.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace lh {
namespace {

constexpr float kPi = 3.14159265358979f;
// Overshoot of the back curves: the classic constant that makes out-back peak 10 % past the end.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;  // the same 10 % for each half of in-out-back
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;  // three half-swings per unit of time

// Each later hop is shifted so its lowest point lies at t = 0, then raised. Neighbouring hops meet
// at 1: at t = 2/2.75 the second gives 0.25 + 0.75.
float outBounce(float t) {
  // Four parabolic hops, each lower than the last (7.5625 = 1 / (1 / 2.75)^2).
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float ease(Ease e, float t) {
  if (!(t > 0)) return 0;  // also catches NaN
  if (t >= 1) return 1;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    // The second half is the first one turned about (0.5, 0.5): t = 0.75 gives 1 - 0.5^2 / 2 =
    // 0.875, and t = 0.25 gives 0.125.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      // u runs from -1 to 0; at t = 0.5 the result is already about 1.088.
      const float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      const float u = 2 * t;
      if (t < 0.5f) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
      const float v = u - 2;
      return (v * v * ((kBackInOut + 1) * v + kBackInOut) + 2) / 2;
    }
    // OutBounce played backwards and upside down, so the small hops come first.
    case Ease::InBounce: return 1 - outBounce(1 - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * kElasticPeriod) + 1;
  }
  // Reached only by a value that is not one of the enumerators; it then moves linearly.
  return t;
}

}  // namespace lh
