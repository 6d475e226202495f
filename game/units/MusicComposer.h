#pragma once
// MusicComposer: the game's music, written by code: a bright, bouncy loop of sixteen bars
// (bass, soft chord pad, arpeggio, bells and drums over I-V-vi-IV). It loops without a
// seam: the tails of the last notes are folded back onto the start. Variants change key,
// tempo and the arpeggio's pattern, e.g. one per map; the sound configuration names the
// pieces made from them. The clip is a stream: the notes are kept, and a block of the loop is
// summed from them as it plays, rather than the whole loop held (megabytes a piece).

#include "engine/audio/AudioClip.h"

#include <memory>

namespace lh {

class MusicComposer {
 public:
  static constexpr float kPeak = 0.3f;  // the music sits under the sound effects
  static std::shared_ptr<AudioClip> compose(int variant = 0, int sampleRate = 44100);
};

}  // namespace lh
