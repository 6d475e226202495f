#pragma once
// SoundConfig: the sound configuration asset ("Config_Sound"): the clip of every interface
// sound, the clip and rate limit of every battle sound, the music clip, and what each of
// those clips is made from: a synth recipe per sound effect, a composed variant per piece
// of music.

#include "engine/audio/SynthRecipe.h"
#include "game/data/GamelaySoundData.h"
#include "game/data/MusicTrackData.h"
#include "game/data/UISoundData.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace lh {

struct SoundConfig {
  std::vector<UISoundData> uiSounds;            // every interface sound 0..8
  std::vector<GamelaySoundData> gameplaySounds;  // every battle sound the templates use
  std::string bgm;                              // music clip name (the music source carries its own)
  std::vector<SynthRecipe> clips;               // the sound effects by name (each recipe names its clip)
  std::vector<MusicTrackData> music;            // the pieces of music by name

  // Each reads the first entry of that sound type; an empty clip or a rate of 0 when none.
  std::string GetUISound(UISound type) const;
  std::string GetGameplaySound(GameplaySound type) const;
  float GetFreq(GameplaySound type) const;
};

void from_json(const nlohmann::json& j, SoundConfig& r);

}  // namespace lh
