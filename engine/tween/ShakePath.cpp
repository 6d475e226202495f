#include "engine/tween/ShakePath.h"

#include <algorithm>
#include <cmath>

namespace lh {
namespace {

// splitmix64: turns (seed, point number, draw number) into well-mixed bits.
uint64_t mix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

float unit(uint64_t bits) {  // [0, 1]
  return static_cast<float>(bits >> 40) / 16777215.0f;
}

// A random direction using only the axes that may move; zero when none may.
glm::vec3 direction(uint64_t key, const glm::vec3& mask) {
  for (uint64_t attempt = 0; attempt < 8; ++attempt) {
    const uint64_t k = mix(key + attempt * 3);
    glm::vec3 v(unit(mix(k + 1)) * 2 - 1, unit(mix(k + 2)) * 2 - 1, unit(mix(k + 3)) * 2 - 1);
    v *= mask;
    const float len = glm::length(v);
    if (len > 0.1f) return v / len;
  }
  // Eight unlucky draws in a row: fall back to the first axis that may move.
  for (int a = 0; a < 3; ++a)
    if (mask[a] != 0) {
      glm::vec3 v(0);
      v[a] = 1;
      return v;
    }
  return glm::vec3(0);
}

}  // namespace

int ShakePath::segments(float seconds, int vibrato) {
  const float n = std::round(std::max(seconds, 0.0f) * static_cast<float>(std::max(vibrato, 0)));
  return std::clamp(static_cast<int>(n), 2, 100000);
}

glm::vec3 ShakePath::point(const glm::vec3& strength, int segments, float randomness, bool fadeOut, uint64_t seed,
                           int i) {
  if (i <= 0 || i >= segments) return glm::vec3(0);
  const glm::vec3 mask(strength.x != 0 ? 1.0f : 0.0f, strength.y != 0 ? 1.0f : 0.0f, strength.z != 0 ? 1.0f : 0.0f);
  const glm::vec3 axis = direction(mix(seed), mask);
  const glm::vec3 straight = (i % 2 == 1) ? axis : -axis;
  // Stray from the straight swing by up to `randomness` degrees, towards a random side.
  const uint64_t key = mix(seed ^ (0x632be59bd9b4e019ull * static_cast<uint64_t>(i)));
  glm::vec3 side = direction(key, mask);
  side -= glm::dot(side, straight) * straight;
  glm::vec3 dir = straight;
  const float sideLen = glm::length(side);
  if (sideLen > 1e-4f) {
    const float maxAngle = glm::radians(std::clamp(randomness, 0.0f, 180.0f));
    const float angle = maxAngle * unit(mix(key + 7));
    dir = std::cos(angle) * straight + std::sin(angle) * (side / sideLen);
  }
  const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(segments) : 1.0f;
  return dir * strength * fade;
}

glm::vec3 ShakePath::offset(const glm::vec3& strength, int segments, float randomness, bool fadeOut, uint64_t seed,
                            float fraction) {
  if (!(fraction > 0) || fraction >= 1) return glm::vec3(0);
  const float x = fraction * static_cast<float>(segments);
  const int i = std::min(static_cast<int>(x), segments - 1);
  const float f = x - static_cast<float>(i);
  const glm::vec3 a = point(strength, segments, randomness, fadeOut, seed, i);
  const glm::vec3 b = point(strength, segments, randomness, fadeOut, seed, i + 1);
  return a + (b - a) * f;
}

}  // namespace lh
