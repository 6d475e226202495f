#pragma once
// SoundConfig: the sound configuration asset ("Config_Sound"): the clip of every interface
// sound, the clip and rate limit of every battle sound, and the music clip.

#include "game/data/GamelaySoundData.h"
#include "game/data/UISoundData.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace lh {

struct SoundConfig {
  std::vector<UISoundData> uiSounds;            // every interface sound 0..8
  std::vector<GamelaySoundData> gameplaySounds;  // every battle sound the templates use
  std::string bgm;                              // music clip name (the music source carries its own)

  // Each reads the first entry of that sound type; an empty clip or a rate of 0 when none.
  std::string GetUISound(UISound type) const;
  std::string GetGameplaySound(GameplaySound type) const;
  float GetFreq(GameplaySound type) const;
};

void from_json(const nlohmann::json& j, SoundConfig& r);

}  // namespace lh
