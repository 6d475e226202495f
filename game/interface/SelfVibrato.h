#pragma once
// SelfVibrato: an endless nervous shake of the object's position (a warning, a prize).

#include "engine/core/TypeInfo.h"

namespace lh {

class SelfVibrato : public Component {
  LH_COMPONENT(SelfVibrato, Component)

 public:
  static constexpr float kCycle = 1;       // seconds of one shake, fading out within it
  static constexpr float kStrength = 0.5f; // largest offset, canvas or world units
  static constexpr int kVibrato = 10;      // swings per cycle
  static constexpr float kRandomness = 90; // degrees

  static void describe(FieldTable<SelfVibrato>&) {}

  void start() override;
};

}  // namespace lh
