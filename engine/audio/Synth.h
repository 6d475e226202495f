#pragma once
// Synth: renders SynthRecipes into clips. Deterministic: the same recipe gives the same
// samples (its noise comes from its own fixed sequence).

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthRecipe.h"

#include <memory>

namespace lh {

class Synth {
 public:
  static constexpr int kSampleRate = 44100;
  // The recipe's sound, brought to its peak level, with a short fade at the very end.
  static std::shared_ptr<AudioClip> render(const SynthRecipe& recipe, int sampleRate = kSampleRate);
  // One layer, unscaled, added into `out` from sample 0 (out grows as needed).
  static void renderLayer(const SynthLayer& layer, int sampleRate, uint32_t noiseSeed, std::vector<float>& out);
};

}  // namespace lh
