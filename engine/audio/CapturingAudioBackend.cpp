/*
 * Turns elapsed time into mixed stereo samples that pile up until taken.
 */
#include "engine/audio/CapturingAudioBackend.h"

#include <cmath>

namespace lh {

void CapturingAudioBackend::update(float dt) {
  if (dt <= 0) return;
  owed_ += double(dt) * kRate;
  const int frames = int(std::floor(owed_));
  // A dt of 0.0125 s owes 551.25 frames: 551 are mixed and 0.25 waits for the next update.
  owed_ -= frames;
  if (frames <= 0) return;
  const size_t at = pending_.size();
  pending_.resize(at + size_t(frames) * 2);
  mixer_.mix(pending_.data() + at, frames);
}

std::vector<float> CapturingAudioBackend::take() {
  std::vector<float> out;
  out.swap(pending_);
  return out;
}

}  // namespace lh
