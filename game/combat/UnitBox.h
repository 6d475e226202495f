#pragma once
// UnitBox: a placed unit's footprint on the unit-box layer, which keeps units from being
// placed on top of each other. CanPlace asks whether its box is free of other footprints.

#include "engine/core/TypeInfo.h"
#include "engine/physics/BoxCollider.h"

#include <vector>

namespace lh {

class UnitBox : public Component {
  LH_COMPONENT(UnitBox, Component)
 public:
  Ref<BoxCollider> boxCollider;  // the footprint (authored)

  static void describe(FieldTable<UnitBox>& f) { f.field("boxCollider", &UnitBox::boxCollider); }

  // True when the box, where it stands in the world, overlaps no other collider on the
  // unit-box layer (its own does not count); logs how many it overlaps.
  bool CanPlace();

 private:
  std::vector<Collider*> found_;
};

}  // namespace lh
