#pragma once
// HealthTextWhenHit: a floating damage number for a pooled text object: it pops up to its
// size, shrinks away and rises 1 unit over a second, then goes back to the pool. Critical hits
// show the critical icon and pop smaller but linger longer. The body part of a unit shows one
// over itself on every hit when its template names one. What draws is the label (a world
// text, which grows with the object's scale); healthText is what it shows.

#include "engine/core/TypeInfo.h"
#include "engine/render/WorldText.h"
#include "game/units/DamageInfo.h"

#include <string>

namespace lh {

class HealthTextWhenHit : public Component {
  LH_COMPONENT(HealthTextWhenHit, Component)
 public:
  static constexpr float kRiseHeight = 1;   // units the number climbs
  static constexpr float kRiseSeconds = 1;  // game seconds of the climb, then back to the pool

  std::string healthText;         // the number shown
  Ref<WorldText> label;           // the text drawn (authored)
  Ref<GameObject> criticalIcon;   // shown for critical hits only (authored)
  DamageInfo damageInfo;          // the hit shown
  float scale = 0;                // size the number pops to, uniform
  float timeUp = 0;               // game seconds to pop up
  float timeDown = 0;             // game seconds to shrink away

  static void describe(FieldTable<HealthTextWhenHit>& f) {
    f.field("criticalIcon", &HealthTextWhenHit::criticalIcon).field("label", &HealthTextWhenHit::label);
  }

  void Play(const DamageInfo& info);
};

}  // namespace lh
