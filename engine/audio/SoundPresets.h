#pragma once
// SoundPresets: the built-in recipes every game sound is made from: interface clicks and
// chimes, shots, blasts, hits, coins, whooshes... Levels are set here once: interface
// sounds peak at 0.35, battle sounds at 0.3 to 0.5, so many at once stay below the
// limiter's threshold most of the time.

#include "engine/audio/SynthRecipe.h"

#include <optional>
#include <string>
#include <vector>

namespace lh {

class SoundPresets {
 public:
  // The recipe called `name` (case as listed by names()); nullopt for an unknown name.
  static std::optional<SynthRecipe> find(const std::string& name);
  static std::vector<std::string> names();
};

}  // namespace lh
