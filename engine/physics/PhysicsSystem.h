#pragma once
// PhysicsSystem: the scene's side of the physics world. Each physics step of the World it hands
// the colliders' and bodies' current places and fields to the PhysicsWorld, steps it, moves the
// objects of the bodies it moved, and delivers the trigger events to the components of both
// objects of each contact.

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

#include <vector>

namespace lh {

class Collider;
class Component;
class Rigidbody;

class PhysicsSystem : public WorldSystem {
 public:
  PhysicsSystem();

  PhysicsWorld& physics() { return world_; }
  const PhysicsWorld& physics() const { return world_; }

  void fixedStep(World& world) override;
  // Hands over every change made since the last step at once (queries then see it).
  void syncTransforms();

  // The collider behind a shape, or nullptr when the shape is gone.
  Collider* colliderOf(ShapeId id) const;

  // Every component type of the physics layer, for content files.
  static void registerTypes();

 private:
  friend class Collider;
  friend class Rigidbody;

  void add(Collider& c);
  void disable(Collider& c);
  void remove(Collider& c);
  void add(Rigidbody& rb);
  void remove(Rigidbody& rb);
  ShapeDesc describe(Collider& c);  // the collider as the physics world should know it now
  void syncCollider(Collider& c);
  void syncBody(Rigidbody& rb);
  void attachToBody(Collider& c);
  void deliver(Collider& self, Collider& other, bool enter);
  bool live(const Collider& c) const;

  PhysicsWorld world_;
  std::vector<Ref<Collider>> colliders_;  // enabled colliders
  std::vector<Ref<Rigidbody>> bodies_;    // enabled bodies
  std::vector<TriggerEvent> events_;      // scratch: the events being delivered
  std::vector<Component*> targets_;       // scratch: components of one object
  std::vector<Ref<Component>> targetRefs_;
};

}  // namespace lh
