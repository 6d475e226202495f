#pragma once
// HealthBar: marks the object of a unit's health bar in the templates; it does nothing.

#include "engine/core/TypeInfo.h"

namespace lh {

class HealthBar : public Component {
  LH_COMPONENT(HealthBar, Component)
 public:
  static void describe(FieldTable<HealthBar>&) {}
};

}  // namespace lh
