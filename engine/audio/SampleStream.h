#pragma once
// SampleStream: a sound made as it plays instead of held whole, for long pieces (music) whose
// samples can be computed a block at a time from a much smaller description. The sound
// thread reads it while the game runs: a stream does not change once it is handed out.

#include <cstddef>

namespace lh {

class SampleStream {
 public:
  virtual ~SampleStream() = default;
  // Samples in the whole sound.
  virtual size_t length() const = 0;
  // Writes samples [from, from + count) into `out`; the caller keeps from + count <= length().
  virtual void read(size_t from, float* out, size_t count) const = 0;
};

}  // namespace lh
