#pragma once
// CapsuleCollider: a pill standing on one of the object's axes (a body part).

#include "engine/physics/Collider.h"

namespace lh {

class CapsuleCollider : public Collider {
  LH_COMPONENT(CapsuleCollider, Collider)

 public:
  float radius = 0.5f;  // object units, >= 0
  float height = 2.0f;  // end to end including both caps, object units
  int direction = 1;    // axis in the object's space: 0 = x, 1 = y, 2 = z

  static void describe(FieldTable<CapsuleCollider>& f);
  ShapeDesc describeShape() const override;
};

}  // namespace lh
