#pragma once
// SphereCollider: a ball: centre and radius.

#include "engine/physics/Collider.h"

namespace lh {

class SphereCollider : public Collider {
  LH_COMPONENT(SphereCollider, Collider)

 public:
  float radius = 0.5f;  // object units, >= 0; scaled by the largest axis of the object's scale

  static void describe(FieldTable<SphereCollider>& f);
  ShapeDesc describeShape() const override;
};

}  // namespace lh
