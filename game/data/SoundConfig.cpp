#include "game/data/SoundConfig.h"

#include "game/data/FieldReader.h"

namespace lh {

std::string SoundConfig::GetUISound(UISound type) const {
  for (const auto& s : uiSounds)
    if (s.soundType == type) return s.clip;
  return {};
}

std::string SoundConfig::GetGameplaySound(GameplaySound type) const {
  for (const auto& s : gameplaySounds)
    if (s.soundType == type) return s.clip;
  return {};
}

float SoundConfig::GetFreq(GameplaySound type) const {
  for (const auto& s : gameplaySounds)
    if (s.soundType == type) return s.freq;
  return 0;
}

void from_json(const nlohmann::json& j, SoundConfig& r) {
  fields::read(j, "uiSounds", r.uiSounds);
  fields::read(j, "gameplaySounds", r.gameplaySounds);
  fields::read(j, "bgm", r.bgm);
}

}  // namespace lh
