#pragma once
// Clock: the one source of game time. The frame loop advances it with the real time that
// passed; physics steps are taken from an accumulator of scaled time in fixed slices.

#include <cstdint>

namespace lh {

class Clock {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;  // seconds per physics step
  static constexpr float kMaxDeltaTime = 1.0f / 3.0f;  // a frame never counts for more than this

  float deltaTime = 0;          // scaled seconds of this frame (clamped, then scaled)
  float unscaledDeltaTime = 0;  // real seconds of this frame (unclamped)
  float fixedDeltaTime = kFixedDeltaTime;
  double time = 0;              // scaled seconds since start
  double unscaledTime = 0;      // real seconds since start
  double fixedTime = 0;         // scaled seconds of the physics steps taken
  float timeScale = 1;          // 0 stops scaled time and physics; 2 = twice as fast
  int64_t frameCount = 0;       // frames begun
  int targetFrameRate = 60;     // what the window loop aims for

  // Starts a frame of `realDt` seconds; returns how many physics steps it owes.
  int beginFrame(float realDt);
  // Marks one physics step as taken.
  void takeFixedStep();
  // Scaled seconds owed to the next physics step: where the steps fall between the frames.
  // A replay sets it back to where the recorded game had it, so its steps fall alike.
  double stepPhase() const { return accumulator_; }
  void setStepPhase(double seconds) { accumulator_ = seconds < 0 ? 0 : seconds; }

 private:
  double accumulator_ = 0;  // scaled seconds not yet spent on physics steps
};

}  // namespace lh
