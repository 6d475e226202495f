#pragma once
// AutoplayBot: a player with no hands. Each frame of a battle it decides, as a player
// would, whether to place a unit: it picks an affordable kind from the equipped squad (what
// the gameplay screen's unit buttons do) and taps a screen point over the lane in front of
// the turret, through the same pointer the placement controller reads. When the level goes
// badly (the turret under half its health, or a crowd of enemies at it) and it holds a
// booster, it taps that booster's button: the nuke when a crowd walks under the middle of the
// view where it falls, else the free unit. Its choices
// depend only on the battle and its seed.

#include "engine/core/Ref.h"
#include "game/data/ConfigEnums.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <random>
#include <vector>

namespace lh {

class GameObject;
class Unit;
class World;

class AutoplayBot {
 public:
  static constexpr float kTapInterval = 0.4f;  // game seconds between two taps
  static constexpr float kRowSpacing = 2.0f;   // world units between spots, above any footprint
  static constexpr float kBoosterInterval = 3;  // game seconds between two boosters, so one can show its effect
  static constexpr float kTroubleHealth = 0.5f; // the turret's share of its health under which the level goes badly
  static constexpr int kTroubleCrowd = 4;       // enemies at the turret that make the level go badly
  static constexpr float kCrowdRadius = 6;      // world units from the turret, in the ground plane
  static constexpr int kNukeCrowd = 3;          // enemies under the nuke's drop that make it worth a booster
  static constexpr float kBlastSeconds = 0.25f; // game seconds after the nuke's blast its kills are counted

  explicit AutoplayBot(uint64_t seed) : rng_(seed) {}

  // When false the bot keeps its hands off (a battle left to the turret alone).
  bool enabled = true;

  // A new battle: the spots in front of this level's turret, nearest first.
  void beginBattle(World& world);
  // Feeds the pointer for the coming frame (down for one frame per tap, then up), or taps a
  // booster button.
  void beforeFrame(World& world);
  // After a frame: counts the enemies the last nuke's blast killed.
  void afterFrame(World& world);

  // A booster of `kind` was just spent (by the bot's tap, or by a replay): a nuke's bomb is
  // followed so that its kills are counted.
  void followBooster(World& world, BoosterType kind);

  const std::vector<glm::vec3>& spots() const { return spots_; }
  int taps() const { return taps_; }
  // Boosters spent by the bot's taps in this battle, and the enemies its nukes' blasts killed.
  int boostersUsed() const { return boostersUsed_; }
  int boosterKills() const { return boosterKills_; }

 private:
  // A tap on a booster button when the level goes badly; true when it tapped.
  bool useBooster(World& world);
  std::mt19937_64 rng_;
  std::vector<glm::vec3> spots_;  // world points on the ground
  size_t nextSpot_ = 0;
  size_t nextKind_ = 0;
  double nextTapAt_ = 0;  // game time of the next tap
  bool down_ = false;     // the finger is down this frame
  int taps_ = 0;
  double nextBoosterAt_ = 0;  // game time from which a booster may be used again
  int boostersUsed_ = 0;
  int boosterKills_ = 0;
  Ref<GameObject> bomb_;              // the nuke's bomb being followed; empty when none
  std::vector<Ref<Unit>> underBomb_;  // enemies alive under it on the last frame before its blast
  float bombRadius_ = 0;              // its blast's radius, world units
  double blastAt_ = -1;               // game time its blast was seen; < 0 while it falls
};

}  // namespace lh
