#pragma once
// AutoplayBot: a player with no hands. Each frame of a battle it decides, as a player
// would, whether to place a unit: it picks an affordable kind from the equipped squad (what
// the gameplay screen's unit buttons do) and taps a screen point over the lane in front of
// the turret, through the same pointer the placement controller reads. Its choices depend
// only on the battle and its seed.

#include <glm/vec3.hpp>

#include <cstdint>
#include <random>
#include <vector>

namespace lh {

class World;

class AutoplayBot {
 public:
  static constexpr float kTapInterval = 0.4f;  // game seconds between two taps
  static constexpr float kRowSpacing = 2.0f;   // world units between spots, above any footprint

  explicit AutoplayBot(uint64_t seed) : rng_(seed) {}

  // When false the bot keeps its hands off (a battle left to the turret alone).
  bool enabled = true;

  // A new battle: the spots in front of this level's turret, nearest first.
  void beginBattle(World& world);
  // Feeds the pointer for the coming frame (down for one frame per tap, then up).
  void beforeFrame(World& world);

  const std::vector<glm::vec3>& spots() const { return spots_; }
  int taps() const { return taps_; }

 private:
  std::mt19937_64 rng_;
  std::vector<glm::vec3> spots_;  // world points on the ground
  size_t nextSpot_ = 0;
  size_t nextKind_ = 0;
  double nextTapAt_ = 0;  // game time of the next tap
  bool down_ = false;     // the finger is down this frame
  int taps_ = 0;
};

}  // namespace lh
