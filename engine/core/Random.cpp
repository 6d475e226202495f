#include "engine/core/Random.h"

#include <algorithm>
#include <random>

namespace lh {
namespace {

struct State {
  std::mt19937_64 engine{Random::kDefaultSeed};
  uint64_t seed = Random::kDefaultSeed;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void Random::seed(uint64_t seed) {
  state().engine.seed(seed);
  state().seed = seed;
}

uint64_t Random::currentSeed() { return state().seed; }

uint64_t Random::next() { return state().engine(); }

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Draws at or above the last whole multiple of `span` are thrown back, so every value of
  // the range is equally likely (a plain modulo would favour the low ones).
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do {
    r = next();
  } while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::value() {
  // 24 random bits over 2^24 - 1: evenly spaced floats from exactly 0 to exactly 1, each
  // exactly representable, so no rounding can push a result outside [0, 1].
  constexpr float kSteps = 16777215.0f;  // 2^24 - 1
  return static_cast<float>(next() >> 40) / kSteps;
}

float Random::range(float min, float max) {
  const float t = value();
  const float r = min + (max - min) * t;
  // Rounding of the sum may step just past an end; keep the promise that both ends bound it.
  return std::clamp(r, std::min(min, max), std::max(min, max));
}

glm::vec2 Random::insideUnitCircle() {
  // Rejection from the enclosing square: uniform over the disc and free of trigonometry,
  // whose last bits differ between maths libraries. Three in four draws are kept.
  for (;;) {
    const float x = range(-1.0f, 1.0f);
    const float y = range(-1.0f, 1.0f);
    if (x * x + y * y <= 1.0f) return {x, y};
  }
}

}  // namespace lh
