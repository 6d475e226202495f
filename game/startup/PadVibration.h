#pragma once
// PadVibration: the desktop's vibrator is the game pad's rumble. A buzz asked for (a unit
// placed) rumbles every pad plugged in, while the player's vibration setting is on.

#include "game/battle/Vibration.h"

namespace lh {

class Gamepads;

class PadVibration : public Vibration::Device {
 public:
  static constexpr float kStrength = 0.6f;  // share of the motors' full force a buzz uses

  explicit PadVibration(Gamepads& pads) : pads_(pads) {}
  void vibrate(int64_t milliseconds) override;
  void cancel() override;

 private:
  Gamepads& pads_;
};

}  // namespace lh
