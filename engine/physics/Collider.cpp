/*
 * Ties a collider's enabling, disabling and destruction to PhysicsSystem, and answers where its
 * shape stands and which body carries it. bounds() reads describeShape() and the Transform afresh
 * on each call, so it does not depend on being registered.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

#include <glm/gtc/matrix_transform.hpp>

namespace lh {

LH_DEFINE_COMPONENT(Collider)

void Collider::describe(FieldTable<Collider>& f) {
  f.field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
}

Bounds Collider::bounds() const {
  const Transform& t = transform();
  const Pose pose{t.position(), t.rotation(), t.lossyScale()};
  const ShapeDesc desc = describeShape();
  if (desc.kind != ShapeKind::Mesh) return geom::boundsOf(placeShape(desc, pose));
  if (!desc.mesh || desc.mesh->empty()) return {pose.position, pose.position};
  // The mesh's own box carried into the world: its eight corners.
  const Bounds local = desc.mesh->bounds();
  const glm::mat4& m = t.localToWorld();
  Bounds out;
  // Bits 0, 1 and 2 of i choose max over min on x, y and z: i = 5 gives (max.x, min.y, max.z).
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner((i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                           (i & 4) ? local.max.z : local.min.z);
    const glm::vec3 w(m * glm::vec4(corner, 1.0f));
    // Starting from the first corner keeps the zero-initialised box from pulling in the world
    // origin.
    if (i == 0) {
      out = {w, w};
    } else {
      out.encapsulate(w);
    }
  }
  return out;
}

Rigidbody* Collider::attachedRigidbody() const {
  if (Rigidbody* rb = body_.get()) return rb;
  // With no body cached, an inactive or disabled Rigidbody found here counts as none.
  Rigidbody* rb = gameObject().getComponentInParent<Rigidbody>();
  return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

void Collider::onEnable() { world().system<PhysicsSystem>().add(*this); }

void Collider::onDisable() {
  if (PhysicsSystem* p = world().findSystem<PhysicsSystem>()) p->disable(*this);
}

void Collider::onDestroy() {
  if (PhysicsSystem* p = world().findSystem<PhysicsSystem>()) p->remove(*this);
}

}  // namespace lh
