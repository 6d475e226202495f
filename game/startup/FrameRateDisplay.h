#pragma once
// FrameRateDisplay: the F3 corner readout of any start: frames per second and frame time over
// the last second, a small graph of the last few seconds (each bar the slowest frame of its
// slice, so a single hitch shows) and the number of units alive in the battle. It listens all
// the time, so the graph is full the moment it is shown; it sits on its own overlay canvas.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <string>

namespace lh {

class Image;
class Text;

class FrameRateDisplay : public Component {
 public:
  static constexpr int kBars = 60;                 // bars in the graph
  static constexpr float kBarSeconds = 0.05f;      // real seconds one bar stands for (3 s in all)
  static constexpr float kGraphTopMs = 50.0f;      // frame time a full-height bar means
  static constexpr float kAverageSeconds = 1.0f;   // real seconds the figures average over

  void awake() override;
  void update() override;

  bool shown() const;
  // "60 fps  16.7 ms  42 units", as the readout shows it.
  const std::string& readout() const { return readout_; }
  // Height of bar `i` (0 oldest .. kBars-1 newest) as a share of the graph, 0..1.
  float barShare(int i) const;

 private:
  void record(float seconds);
  void refresh();

  Ref<GameObject> body_;
  Ref<Text> text_;
  std::array<Ref<Image>, kBars> bars_{};
  // The last frames' real durations, a ring; enough for kAverageSeconds at 480 frames a second.
  std::array<float, 480> frames_{};
  int nextFrame_ = 0, frameCount_ = 0;
  std::array<float, kBars> slowest_{};  // per bar, seconds; a ring whose newest is newestBar_
  int newestBar_ = 0;
  float barFilled_ = 0;  // seconds spent in the newest bar so far
  std::string readout_;
};

}  // namespace lh
