/*
 * Reads a clip's samples and finds its loudest, from the stream when there is one and from memory
 * otherwise.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace lh {

void AudioClip::read(size_t from, float* out, size_t count) const {
  if (stream)
    stream->read(from, out, count);
  else
    std::copy_n(samples.begin() + std::ptrdiff_t(from), count, out);
}

float AudioClip::peak() const {
  float p = 0;
  if (!stream) {
    for (float s : samples) p = std::max(p, std::abs(s));
    return p;
  }
  // A stream is scanned in blocks so it is never held whole: 10000 samples are read as 4096, 4096
  // and 1808.
  std::vector<float> block(4096);
  for (size_t at = 0, n = length(); at < n; at += block.size()) {
    const size_t count = std::min(block.size(), n - at);
    stream->read(at, block.data(), count);
    for (size_t i = 0; i < count; ++i) p = std::max(p, std::abs(block[i]));
  }
  return p;
}

}  // namespace lh
