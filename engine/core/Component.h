#pragma once
// Component: a piece of behaviour or data on a scene object. The world calls its life-cycle
// hooks in this order: awake (once, when its object is first active in the hierarchy),
// onEnable (each time it becomes enabled and active), start (once, before its first update),
// fixedUpdate (each physics step), update (each frame), lateUpdate (after all updates),
// onDisable (the reverse of onEnable) and onDestroy (once, if it was awake).

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <string>

namespace lh {

class Clock;
class Collider;
class GameObject;
class Transform;
class TypeInfo;
class World;

// What a component listens for through its trigger hooks: contacts of its object's colliders
// with colliders whose object carries one of `tags` (see Tags.h) or stands on one of `layers`.
struct TriggerInterest {
  uint64_t tags = 0;
  uint32_t layers = 0;
  static TriggerInterest anything() { return {~uint64_t{0}, ~uint32_t{0}}; }
  TriggerInterest& operator|=(const TriggerInterest& o) {
    tags |= o.tags;
    layers |= o.layers;
    return *this;
  }
  friend bool operator==(const TriggerInterest&, const TriggerInterest&) = default;
};

class Component : public Entity {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  const Clock& time() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy, and awake.
  bool isActiveAndEnabled() const;

  // Timed routines owned by this component; they stop when it is disabled or destroyed.
  // Starting one on a component that is not active and enabled logs an error and does nothing.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle& handle);
  void stopAllRoutines();
  // Calls `fn` after `seconds` of scaled time (a routine too: it stops with the component).
  RoutineHandle invoke(std::function<void()> fn, float seconds);
  // Calls `fn` after `delay`, then every `interval` seconds of scaled time.
  RoutineHandle invokeRepeating(std::function<void()> fn, float delay, float interval);

  // The type's description: its name and field table (see TypeInfo.h). Types declared with
  // LH_COMPONENT override it.
  virtual const TypeInfo& typeInfo() const;
  static const TypeInfo& staticTypeInfo();

  // Life cycle. The base versions of the three per-frame hooks do nothing and tell the world
  // that this component has no use for that hook, so that the frame stops visiting it there:
  // an override therefore never calls Component::fixedUpdate, update or lateUpdate.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate();
  virtual void update();
  virtual void lateUpdate();
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // Called on a parked copy that the pool makes ahead of need (ObjectPool::prewarm), before any
  // other hook: builds now what awake would build, so that the copy's first spawn in a battle
  // builds nothing. The object is asleep; the component must not assume it was placed.
  virtual void prepare() {}

  // Trigger volumes: delivered to every component of both objects.
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  // A component that overrides the trigger hooks says here what it listens for. A contact is
  // made only when some component on one of the two objects listens for the other: pairs that
  // nobody hears of are never even tested. The default is nothing.
  virtual TriggerInterest triggerInterest() const { return {}; }

  bool isAwake() const { return awake_; }
  bool hasStarted() const { return started_; }

 private:
  friend class World;
  friend class GameObject;

  GameObject* owner_ = nullptr;
  // Makes a fresh component of the same concrete type, set by addComponent<T>(), so that any
  // component can be copied, even one whose type declares no field table.
  Component* (*factory_)() = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable ran without a matching onDisable yet
  bool destroyed_ = false;
  int64_t enabledInFrame_ = -1;  // frame in which it joined the live list
  int liveIndex_ = -1;           // place in the world's live list, -1 when not there
  uint8_t unusedHooks_ = 0;      // per-frame hooks whose base version ran (World's hook bits)

  void hookUnused(uint8_t hook);
};

}  // namespace lh
