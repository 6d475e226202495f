/*
 * Keeps the physics world and the scene's objects in step. Colliders and bodies are added when
 * switched on, and from then on each sync sends only what differs from the values last handed
 * over, using the synced_ copies and the transform versions. fixedStep syncs, steps the world,
 * writes the moved bodies back to their transforms and then delivers trigger events to both sides.
 * Handlers may destroy or disable objects at any point, so delivery works through Refs and checks
 * again after each call.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>

namespace lh {
namespace {

Pose poseOf(const Transform& t) { return Pose{t.position(), t.rotation(), t.lossyScale()}; }

// Index in the high half, generation in the low half: index 3, generation 2 gives 0x300000002.
// Shapes with equal keys sit on one object, and the physics world does not pair them.
uint64_t ownerKey(const GameObject& o) {
  return (static_cast<uint64_t>(o.id().index) << 32) | o.id().generation;
}

// Leaves out user and enabled, which describe sets the same way each time for a given collider. A
// field added to ShapeDesc has to be compared here too, or syncCollider will miss changes to it.
bool sameShape(const ShapeDesc& a, const ShapeDesc& b) {
  return a.kind == b.kind && a.center == b.center && a.radius == b.radius && a.height == b.height &&
         a.direction == b.direction && a.size == b.size && a.mesh == b.mesh && a.layer == b.layer &&
         a.isTrigger == b.isTrigger && a.owner == b.owner && a.tags == b.tags && a.listenTags == b.listenTags &&
         a.listenLayers == b.listenLayers;
}

// What the components of the object listen for: the contacts its colliders need to make.
TriggerInterest interestOf(const GameObject& o) {
  TriggerInterest all;
  for (const auto& c : o.components()) all |= c->triggerInterest();
  return all;
}

template <class T>
void eraseRef(std::vector<Ref<T>>& list, const T& item) {
  // Empty refs go in the same pass, so objects that are already gone leave no entries behind.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const Ref<T>& r) { return r.get() == &item || !r; }),
             list.end());
}

}  // namespace

PhysicsSystem::PhysicsSystem() { order = -100; }  // before navigation and tweens

void PhysicsSystem::registerTypes() {
  TypeInfo::registerType<SphereCollider>();
  TypeInfo::registerType<CapsuleCollider>();
  TypeInfo::registerType<BoxCollider>();
  TypeInfo::registerType<MeshCollider>();
  TypeInfo::registerType<Rigidbody>();
}

Collider* PhysicsSystem::colliderOf(ShapeId id) const {
  // The cast relies on describe having stored a Collider* as the user; a shape added to world_
  // with another kind of user would break it.
  return world_.alive(id) ? static_cast<Collider*>(world_.shapeUser(id)) : nullptr;
}

// A disabled collider keeps its shape, so having one is not enough: it must be enabled, and its
// object active.
bool PhysicsSystem::live(const Collider& c) const {
  const ShapeDesc* d = world_.shapeDesc(c.shape_);
  return d && d->enabled && c.gameObject().activeInHierarchy();
}

// --- registration -----------------------------------------------------------------------------

ShapeDesc PhysicsSystem::describe(Collider& c) {
  const GameObject& o = c.gameObject();
  ShapeDesc d = c.describeShape();
  d.layer = o.layer();
  d.user = &c;
  d.owner = ownerKey(o);
  d.enabled = true;
  d.tags = o.tagBit();
  // Components come and go rarely: their interest is asked again only when their number changes.
  if (c.interestComponents_ != o.components().size()) {
    c.interest_ = interestOf(o);
    c.interestComponents_ = o.components().size();
  }
  d.listenTags = c.interest_.tags;
  d.listenLayers = c.interest_.layers;
  return d;
}

void PhysicsSystem::add(Collider& c) {
  // No real component count equals the largest size_t, so describe is forced to ask.
  c.interestComponents_ = ~size_t{0};  // asked afresh each time it is switched on
  const ShapeDesc d = describe(c);
  if (!world_.alive(c.shape_)) {
    c.shape_ = world_.addShape(d, poseOf(c.transform()));
  } else {
    world_.setShapeDesc(c.shape_, d);  // switched on again: a new partner for all it touches
    world_.setShapePose(c.shape_, poseOf(c.transform()));
  }
  // Remember what was just handed over, or the next sync would send it again and mark the shape as
  // changed.
  c.synced_ = d;
  c.syncedVersion_ = c.transform().version();
  attachToBody(c);
  colliders_.emplace_back(&c);
}

// The shape itself stays, so that add can revive it under the same id; remove is what gives it up.
void PhysicsSystem::disable(Collider& c) {
  world_.setShapeEnabled(c.shape_, false);
  eraseRef(colliders_, c);
}

void PhysicsSystem::remove(Collider& c) {
  disable(c);
  world_.removeShape(c.shape_);
  c.shape_ = {};
  c.body_.reset();
}

void PhysicsSystem::attachToBody(Collider& c) {
  Rigidbody* rb = c.gameObject().getComponentInParent<Rigidbody>();
  // A Rigidbody without a valid body_ is not in the physics world, so the collider is detached and
  // follows its own transform.
  if (rb && rb->body_.valid()) {
    world_.attach(c.shape_, rb->body_);
    c.body_ = rb;
  } else {
    world_.detach(c.shape_);
    c.body_.reset();
  }
}

void PhysicsSystem::add(Rigidbody& rb) {
  const Transform& t = rb.transform();
  rb.body_ = world_.addBody(BodyDesc{rb.mass, rb.isKinematic, rb.useGravity, rb.pendingVelocity_},
                            Pose{t.position(), t.rotation()});
  // The waiting velocity went in with the BodyDesc; zeroed so that adding the body again does not
  // replay it.
  rb.pendingVelocity_ = glm::vec3(0.0f);
  rb.syncedMass_ = rb.mass;
  rb.syncedKinematic_ = rb.isKinematic;
  rb.syncedGravity_ = rb.useGravity;
  rb.writtenVersion_ = t.version();
  bodies_.emplace_back(&rb);
  // Colliders already on (earlier on the object, or below it) now move with the body.
  rb.gameObject().forEachComponentInChildren<Collider>([this](Collider* c) {
    if (world_.alive(c->shape_) && c->isActiveAndEnabled()) attachToBody(*c);
  });
}

// removeBody frees the shapes in the physics world; the loop drops the matching link on the
// colliders' side.
void PhysicsSystem::remove(Rigidbody& rb) {
  world_.removeBody(rb.body_);
  rb.body_ = {};
  eraseRef(bodies_, rb);
  for (const Ref<Collider>& r : colliders_)
    if (Collider* c = r.get(); c && c->body_.get() == &rb) c->body_.reset();
}

// --- stepping ---------------------------------------------------------------------------------

void PhysicsSystem::syncCollider(Collider& c) {
  const ShapeDesc d = describe(c);
  if (!sameShape(d, c.synced_)) {
    world_.setShapeDesc(c.shape_, d);
    c.synced_ = d;
  }
  const uint64_t version = c.transform().version();
  if (version != c.syncedVersion_) {
    world_.setShapePose(c.shape_, poseOf(c.transform()));
    c.syncedVersion_ = version;
  }
}

void PhysicsSystem::syncBody(Rigidbody& rb) {
  // The assignment in the argument records the value as it is sent. A mass of zero or less is held
  // back, because setMass checks for a positive one, and the body keeps the mass it had.
  if (rb.mass != rb.syncedMass_ && rb.mass > 0.0f) world_.setMass(rb.body_, rb.syncedMass_ = rb.mass);
  if (rb.isKinematic != rb.syncedKinematic_) world_.setKinematic(rb.body_, rb.syncedKinematic_ = rb.isKinematic);
  if (rb.useGravity != rb.syncedGravity_) world_.setUseGravity(rb.body_, rb.syncedGravity_ = rb.useGravity);
  const Transform& t = rb.transform();
  if (t.version() != rb.writtenVersion_) {
    world_.setBodyPose(rb.body_, t.position(), t.rotation());
    rb.writtenVersion_ = t.version();
  }
}

void PhysicsSystem::syncTransforms() {
  // Bodies go first: setBodyPose carries the attached shapes along, so a collider that merely
  // followed its body then matches its shape's pose and keeps its offset. In the other order the
  // new offset would be measured against the body's old pose.
  for (const Ref<Rigidbody>& r : bodies_)
    if (Rigidbody* rb = r.get()) syncBody(*rb);
  for (const Ref<Collider>& r : colliders_)
    if (Collider* c = r.get()) syncCollider(*c);
}

void PhysicsSystem::fixedStep(World& world) {
  syncTransforms();
  world_.step(world.clock().fixedDeltaTime);
  // Bodies the step moved carry their objects (and the colliders below them) along.
  for (const Ref<Rigidbody>& r : bodies_) {
    Rigidbody* rb = r.get();
    // Kinematic bodies take their place from the transform, so nothing is written back to it.
    if (!rb || rb->isKinematic) continue;
    Transform& t = rb->transform();
    t.setPositionAndRotation(world_.bodyPosition(rb->body_), world_.bodyRotation(rb->body_));
    // Read after the write, so the next syncBody does not take this move for one made by game
    // code.
    rb->writtenVersion_ = t.version();
  }
  events_ = world_.triggerEvents();
  for (const TriggerEvent& e : events_) {
    Collider* a = colliderOf(e.a);
    Collider* b = colliderOf(e.b);
    // The handlers of an earlier event may have ended either side, so both are looked up again for
    // each event.
    if (!a || !b || !live(*a) || !live(*b)) continue;
    const Ref<Collider> ra(a), rb(b);
    deliver(*a, *b, e.enter);
    // What the first side did may have ended the other.
    if (!ra || !rb || !live(*a) || !live(*b)) continue;
    deliver(*b, *a, e.enter);
  }
}

void PhysicsSystem::deliver(Collider& self, Collider& other, bool enter) {
  targets_.clear();
  self.gameObject().getComponents(targets_);
  // The raw pointers in targets_ are good only until the first handler runs; the Refs let the loop
  // skip components that an earlier handler destroyed.
  targetRefs_.assign(targets_.begin(), targets_.end());
  const Ref<Collider> otherRef(&other);
  for (const Ref<Component>& r : targetRefs_) {
    Component* c = r.get();
    if (!c) continue;
    if (enter) {
      c->onTriggerEnter(other);
    } else {
      c->onTriggerExit(other);
    }
    // The handlers take other by reference, so once that collider is gone none of the remaining
    // components may be called.
    if (!otherRef) return;
  }
}

}  // namespace lh
