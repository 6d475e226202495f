#pragma once
// BoxCollider: a box aligned with its object.

#include "engine/physics/Collider.h"

namespace lh {

class BoxCollider : public Collider {
  LH_COMPONENT(BoxCollider, Collider)

 public:
  glm::vec3 size{1.0f};  // edge lengths in the object's space, object units

  static void describe(FieldTable<BoxCollider>& f);
  ShapeDesc describeShape() const override;
};

}  // namespace lh
