#pragma once
// GamelaySoundData: the clip of one battle sound and how often it may start.

#include "game/data/SoundTypes.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace lh {

struct GamelaySoundData {
  GameplaySound soundType = GameplaySound::None;
  std::string clip;  // audio clip name
  float freq = 0;    // most starts per second across all emitters, > 0
};

void from_json(const nlohmann::json& j, GamelaySoundData& r);

}  // namespace lh
