/*
 * Copies the box's size, centre and trigger switch into a ShapeDesc, from which Collider::bounds()
 * works out the world box.
 */
#include "engine/physics/BoxCollider.h"

namespace lh {

LH_DEFINE_COMPONENT(BoxCollider)

void BoxCollider::describe(FieldTable<BoxCollider>& f) { f.field("size", &BoxCollider::size); }

ShapeDesc BoxCollider::describeShape() const {
  ShapeDesc d;
  d.kind = ShapeKind::Box;
  d.size = size;
  d.center = center;
  d.isTrigger = isTrigger;
  return d;
}

}  // namespace lh
