#pragma once
// BattleInput: one thing the player did that changes a battle, as the battle journal notes it
// and a replay feeds it back: a kind chosen, a unit placed (where, facing, whether the finger
// was dragging a row), the finger lifted, a speed change, a pause or its end, a booster, the
// energy refill. Plain data; BattleCheck and BattleEnd are the journal's proofs of the state.

#include "game/data/ConfigEnums.h"
#include "game/foundation/UnitType.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace lh {

struct BattleInput {
  enum class Kind { Select, Place, Release, Speed, Pause, Resume, Booster, Refill };
  Kind kind = Kind::Place;
  // The battle frame it belongs to, counted from 0 at play. A placement happens during that
  // frame's update; everything else takes effect before that frame begins.
  int64_t frame = 0;
  int64_t step = 0;                   // physics steps the battle had taken when it happened
  UnitType unit = UnitType::Count;    // Select, Place: the kind
  glm::vec3 at{0};                    // Place: the ground point, world units
  glm::quat facing{1, 0, 0, 0};       // Place: the new unit's rotation
  bool drag = false;                  // Place: a later unit of the same touch (a row)
  float speed = 1;                    // Speed: the battle speed chosen, > 0
  BoosterType booster = BoosterType::Count;  // Booster

  friend bool operator==(const BattleInput&, const BattleInput&) = default;
};

// A fingerprint of the battle's state at one physics step.
struct BattleCheck {
  int64_t step = 0;
  uint64_t sum = 0;
  friend bool operator==(const BattleCheck&, const BattleCheck&) = default;
};

// How a battle ended, in the rounded form a digest is taken over.
struct BattleEnd {
  struct LiveUnit {
    UnitType kind = UnitType::Count;
    bool enemy = false;
    float x = 0, z = 0;  // ground position, rounded to centimetres
    friend bool operator==(const LiveUnit&, const LiveUnit&) = default;
  };
  std::string result;     // "won", "lost" or "stopped" (left before either)
  int64_t frames = 0;     // battle frames from play to the end
  int64_t steps = 0;      // physics steps from play to the end
  int kills = 0;
  float turretHealth = 0; // rounded to hundredths
  std::vector<LiveUnit> units;
  uint64_t digest = 0;    // over every field above but frames and steps

  friend bool operator==(const BattleEnd&, const BattleEnd&) = default;
};

}  // namespace lh
