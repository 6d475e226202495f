/*
 * Registers the capsule's own fields and copies them, with the inherited centre and trigger
 * switch, into a ShapeDesc in object units; Collider::bounds() supplies position, rotation and
 * scale separately.
 */
#include "engine/physics/CapsuleCollider.h"

namespace lh {

LH_DEFINE_COMPONENT(CapsuleCollider)

void CapsuleCollider::describe(FieldTable<CapsuleCollider>& f) {
  f.field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height)
      .field("direction", &CapsuleCollider::direction);
}

ShapeDesc CapsuleCollider::describeShape() const {
  ShapeDesc d;
  d.kind = ShapeKind::Capsule;
  d.radius = radius;
  d.height = height;
  d.direction = direction;
  d.center = center;
  d.isTrigger = isTrigger;
  return d;
}

}  // namespace lh
