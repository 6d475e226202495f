#pragma once
// LevelDataDetail: one level of a map: starting energy, enemy strength and the waves.

#include "game/data/Wave.h"
#include "game/foundation/LevelID.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace lh {

struct LevelDataDetail {
  LevelID id = LevelID::Level0;   // the level within its map; the search key of GetLevelDetail
  bool hasCameraScenario = false;  // the level opens with its camera glide
  int energy = 0;                  // the player's energy when the level starts, >= 0
  float power = 1;                 // multiplier of every enemy's health, attack damage and attack speed, > 0
  std::vector<Wave> waves;         // in order; at least one
  bool isTakeUnit = false;         // the win wheel after this level lands on its unit reward
};

void from_json(const nlohmann::json& j, LevelDataDetail& r);

}  // namespace lh
