#pragma once
// HealthTextWhenHit: a floating damage number for a pooled text object: it pops up to its
// size, shrinks away and rises 1 unit over a second, then goes back to the pool. Critical hits
// show the critical icon and pop smaller but linger longer. The text's drawing belongs to the
// renderer (healthText is what it shows).

#include "engine/core/TypeInfo.h"
#include "game/units/DamageInfo.h"

#include <string>

namespace lh {

class HealthTextWhenHit : public Component {
  LH_COMPONENT(HealthTextWhenHit, Component)
 public:
  static constexpr float kRiseHeight = 1;   // units the number climbs
  static constexpr float kRiseSeconds = 1;  // game seconds of the climb, then back to the pool

  std::string healthText;         // the number shown
  Ref<GameObject> criticalIcon;   // shown for critical hits only (authored)
  DamageInfo damageInfo;          // the hit shown
  float scale = 0;                // size the number pops to, uniform
  float timeUp = 0;               // game seconds to pop up
  float timeDown = 0;             // game seconds to shrink away

  static void describe(FieldTable<HealthTextWhenHit>& f) { f.field("criticalIcon", &HealthTextWhenHit::criticalIcon); }

  void Play(const DamageInfo& info);
};

}  // namespace lh
