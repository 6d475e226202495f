#pragma once
// SelfScale: a gentle endless pulse (scale up to 1.1 and back every 0.3 s, real time) that
// draws the eye to a button while it is enabled.

#include "engine/core/TypeInfo.h"

namespace lh {

class SelfScale : public Component {
  LH_COMPONENT(SelfScale, Component)

 public:
  static constexpr float kScale = 1.1f;
  static constexpr float kDuration = 0.3f;  // seconds of one way

  static void describe(FieldTable<SelfScale>&) {}

  void onEnable() override;
  // The pulse stops where it is.
  void onDisable() override;
};

}  // namespace lh
