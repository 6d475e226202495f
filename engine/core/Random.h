#pragma once
// Random: the one random sequence of the whole game. Everything that rolls dice draws from
// it, so one seed replays a whole run. The numbers are made by our own code on top of
// std::mt19937_64 (whose output the C++ standard fixes), so a seed gives the same numbers
// with every compiler and standard library. Main thread only.

#include <glm/vec2.hpp>

#include <cstdint>

namespace lh {

class Random {
 public:
  // Restarts the sequence; the same seed always gives the same numbers from here on.
  static void seed(uint64_t seed);
  // The seed given last (a fixed default until someone seeds).
  static uint64_t currentSeed();

  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int range(int minInclusive, int maxExclusive);
  // A float in [min, max], both ends included; the order of the ends does not matter.
  static float range(float min, float max);
  // A float in [0, 1], both ends included.
  static float value();
  // A point inside the unit disc (length <= 1), spread evenly over its area.
  static glm::vec2 insideUnitCircle();
  // The next raw 64 random bits.
  static uint64_t next();

  static constexpr uint64_t kDefaultSeed = 0x4c616e65686f6c64ull;  // "Lanehold" in ASCII
};

}  // namespace lh
