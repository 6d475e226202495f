#include "engine/audio/AudioClip.h"

#include <cmath>

namespace lh {

float AudioClip::peak() const {
  float p = 0;
  for (float s : samples) p = std::max(p, std::abs(s));
  return p;
}

}  // namespace lh
