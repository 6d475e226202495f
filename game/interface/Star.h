#pragma once
// Star: one of the rating popup's five stars, lit (gold) or not.

#include "engine/core/TypeInfo.h"
#include "engine/ui/Image.h"

namespace lh {

class Star : public Component {
  LH_COMPONENT(Star, Component)

 public:
  Ref<Image> goldStar;  // shown while lit

  static void describe(FieldTable<Star>& f) { f.field("goldStar", &Star::goldStar); }

  void SetGold();
  void SetSilver();
  bool isGold() const;

  // Both looks are painted pictures; the painter is made ready before the star is first drawn.
  void awake() override;
};

}  // namespace lh
