/*
 * Copies a ball's radius, centre and trigger flag, unscaled, into a ShapeDesc, and registers the
 * radius as a field.
 */
#include "engine/physics/SphereCollider.h"

namespace lh {

LH_DEFINE_COMPONENT(SphereCollider)

void SphereCollider::describe(FieldTable<SphereCollider>& f) { f.field("radius", &SphereCollider::radius); }

ShapeDesc SphereCollider::describeShape() const {
  ShapeDesc d;
  d.kind = ShapeKind::Sphere;
  d.radius = radius;
  d.center = center;
  d.isTrigger = isTrigger;
  return d;
}

}  // namespace lh
