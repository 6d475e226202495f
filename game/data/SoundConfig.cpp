/*
 * Looks up clips and rates by sound type, and reads the sound configuration from JSON. Lookups
 * scan the lists in order, so the first entry of a type wins over later ones. Synth recipes go
 * through readClips, which adds the place of a fault to its error.
 */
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

namespace {

// The synth reads its own recipe and answers "layers[1].wave: what is wrong"; the place goes
// into the field path so the fault names "clips[3].layers[1].wave".
void readClips(const nlohmann::json& j, std::vector<SynthRecipe>& out) {
  // A missing or null "clips" leaves the existing recipes alone.
  auto it = j.find("clips");
  if (it == j.end() || it->is_null()) return;
  try {
    if (!it->is_array()) fields::expected("a list", *it);
    // Recipes gather in a local list, so a fault in one of them leaves the output as it was.
    std::vector<SynthRecipe> list;
    for (size_t i = 0; i < it->size(); ++i) {
      const nlohmann::json& item = (*it)[i];
      try {
        if (!item.is_object()) fields::expected("an object", item);
        std::string name;
        fields::read(item, "name", name, fields::Need::Required);
        SynthRecipe recipe;
        std::string error;
        if (!SynthRecipe::fromJson(item, &recipe, &error)) {
          // For "layers[1].wave: what is wrong" the colon is at 14, so the path is the first 14
          // characters and the reason starts at 16.
          const size_t colon = error.find(": ");
          if (colon == std::string::npos) fields::fail(error);
          throw FieldError(error.substr(0, colon), error.substr(colon + 2));
        }
        list.push_back(std::move(recipe));
      } catch (FieldError& e) {
        // The path grows outwards as the error passes up: the index is put in front here, then
        // "clips" in the outer handler.
        e.prefix(fmt::format("[{}]", i));
        throw;
      }
    }
    out = std::move(list);
  } catch (FieldError& e) {
    e.prefix("clips");
    throw;
  }
}

}  // namespace

void from_json(const nlohmann::json& j, SoundConfig& r) {
  fields::read(j, "uiSounds", r.uiSounds);
  fields::read(j, "gameplaySounds", r.gameplaySounds);
  fields::read(j, "bgm", r.bgm);
  readClips(j, r.clips);
  fields::read(j, "music", r.music);
}

}  // namespace lh
