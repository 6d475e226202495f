/*
 * Advances real and scaled time each frame and reports the fixed steps owed; a step stays owed
 * until the caller takes it with takeFixedStep.
 */
#include "engine/core/Clock.h"

#include <algorithm>

namespace lh {

int Clock::beginFrame(float realDt) {
  realDt = std::max(realDt, 0.0f);
  ++frameCount;
  unscaledDeltaTime = realDt;
  unscaledTime += realDt;
  const float scale = std::max(timeScale, 0.0f);
  // Clamped before scaling: 1 s at timeScale 2 adds 2/3 s.
  deltaTime = std::min(realDt, kMaxDeltaTime) * scale;
  time += deltaTime;
  accumulator_ += deltaTime;
  // A tiny epsilon keeps 0.02 + 0.02 + ... from losing a step to rounding.
  int steps = static_cast<int>((accumulator_ + 1e-7) / fixedDeltaTime);
  return std::max(steps, 0);
}

void Clock::takeFixedStep() {
  accumulator_ = std::max(0.0, accumulator_ - fixedDeltaTime);
  fixedTime += fixedDeltaTime;
}

}  // namespace lh
