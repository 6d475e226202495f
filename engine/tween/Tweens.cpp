/*
 * Starts, finds and ends tweens on behalf of game code, holding no state of its own. Each starting
 * call picks a TweenSystem, packs the end value into the vec4 that every tween carries, and
 * returns the handle the system gives back. Transform tweens use the world of their object, value
 * tweens the world of their owner, and sequences the current world. Ending and querying by target
 * go through every live system instead, since the caller names only an id.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace lh::tweens {
namespace {

// Goes through the object's own world, not the current one, so a transform in a second world is
// advanced by that world's system. It returns a reference, so transform tweens need no null check.
TweenSystem& systemOf(Transform& t) { return t.gameObject().world().system<TweenSystem>(); }

// For values with three components: w is filled with 0. Quaternions need their w, so they call the
// system directly.
Tween transformTween(Transform& t, TweenProperty p, const glm::vec3& end, float duration, uint8_t mask = 0x7) {
  return systemOf(t).transformTween(t, p, glm::vec4(end, 0), duration, mask);
}

// The zeros on the other two axes are placeholders, not targets. Each caller must pass the mask
// bit of the same axis, or those zeros would become end values. `axis` must be 0, 1 or 2.
glm::vec3 onAxis(int axis, float v) {
  glm::vec3 out(0);
  out[axis] = v;
  return out;
}

}  // namespace

// Null when no world is current, so callers must check before use.
TweenSystem* current() {
  World* w = World::current();
  return w ? &w->system<TweenSystem>() : nullptr;
}

// An id that resolves to neither an object nor a component, the null id included, falls back to
// the current world's system. The result can therefore be null even for a non-null id.
TweenSystem* systemOf(EntityId owner) {
  if (Entity* e = EntityRegistry::resolve(owner)) {
    if (auto* object = dynamic_cast<GameObject*>(e)) return &object->world().system<TweenSystem>();
    if (auto* component = dynamic_cast<Component*>(e)) return &component->world().system<TweenSystem>();
  }
  return current();
}

// --- transform values ----------------------------------------------------------------------

Tween move(Transform& t, const glm::vec3& end, float d) { return transformTween(t, TweenProperty::Position, end, d); }
Tween moveX(Transform& t, float end, float d) { return transformTween(t, TweenProperty::Position, onAxis(0, end), d, 0x1); }
// moveY(t, 5, 1) passes end (0, 5, 0) with mask 0x2, so only y is written and a moveX may run on
// the same transform beside it.
Tween moveY(Transform& t, float end, float d) { return transformTween(t, TweenProperty::Position, onAxis(1, end), d, 0x2); }
Tween moveZ(Transform& t, float end, float d) { return transformTween(t, TweenProperty::Position, onAxis(2, end), d, 0x4); }

Tween localMove(Transform& t, const glm::vec3& end, float d) {
  return transformTween(t, TweenProperty::LocalPosition, end, d);
}
Tween localMoveX(Transform& t, float end, float d) {
  return transformTween(t, TweenProperty::LocalPosition, onAxis(0, end), d, 0x1);
}
Tween localMoveY(Transform& t, float end, float d) {
  return transformTween(t, TweenProperty::LocalPosition, onAxis(1, end), d, 0x2);
}
Tween localMoveZ(Transform& t, float end, float d) {
  return transformTween(t, TweenProperty::LocalPosition, onAxis(2, end), d, 0x4);
}

Tween scale(Transform& t, const glm::vec3& end, float d) { return transformTween(t, TweenProperty::LocalScale, end, d); }
Tween scale(Transform& t, float uniformEnd, float d) {
  return transformTween(t, TweenProperty::LocalScale, glm::vec3(uniformEnd), d);
}
Tween scaleX(Transform& t, float end, float d) { return transformTween(t, TweenProperty::LocalScale, onAxis(0, end), d, 0x1); }
Tween scaleY(Transform& t, float end, float d) { return transformTween(t, TweenProperty::LocalScale, onAxis(1, end), d, 0x2); }
Tween scaleZ(Transform& t, float end, float d) { return transformTween(t, TweenProperty::LocalScale, onAxis(2, end), d, 0x4); }

// The mode decides what is interpolated. From 0, an end of 270 degrees about one axis turns 270
// with Beyond360, but 90 the other way with Shortest, because a quaternion keeps the orientation
// and not the number of turns. An end of 720 would not visibly move at all with Shortest.
Tween rotate(Transform& t, const glm::vec3& endDegrees, float d, RotateMode mode) {
  if (mode == RotateMode::Beyond360) return transformTween(t, TweenProperty::EulerAngles, endDegrees, d);
  return rotateQuaternion(t, Transform::fromEuler(endDegrees), d);
}

Tween localRotate(Transform& t, const glm::vec3& endDegrees, float d, RotateMode mode) {
  if (mode == RotateMode::Beyond360) return transformTween(t, TweenProperty::LocalEulerAngles, endDegrees, d);
  return localRotateQuaternion(t, Transform::fromEuler(endDegrees), d);
}

// Components go in as x, y, z, w, the same layout as detail::Value<glm::quat>. The glm::quat
// constructor takes w first, so the two orders must not be mixed.
Tween rotateQuaternion(Transform& t, const glm::quat& end, float d) {
  return systemOf(t).transformTween(t, TweenProperty::Rotation, glm::vec4(end.x, end.y, end.z, end.w), d);
}

Tween localRotateQuaternion(Transform& t, const glm::quat& end, float d) {
  return systemOf(t).transformTween(t, TweenProperty::LocalRotation, glm::vec4(end.x, end.y, end.z, end.w), d);
}

// --- shakes ----------------------------------------------------------------------------------

Tween shakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
  // The explicit vec3 selects the other overload; passing the plain float on would call this
  // function again without end.
  return shakePosition(t, duration, glm::vec3(strength), vibrato, randomness, snapping, fadeOut);
}

Tween shakePosition(Transform& t, float duration, const glm::vec3& strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
  return systemOf(t).shakeTween(t, TweenProperty::LocalPosition, strength, duration, vibrato, randomness, snapping,
                                fadeOut);
}

Tween shakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return shakeRotation(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

Tween shakeRotation(Transform& t, float duration, const glm::vec3& strength, int vibrato, float randomness,
                    bool fadeOut) {
  // The fixed `false` is snapping, which rotation and scale shakes do not offer.
  return systemOf(t).shakeTween(t, TweenProperty::LocalRotation, strength, duration, vibrato, randomness, false,
                                fadeOut);
}

Tween shakeScale(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
  return shakeScale(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut);
}

Tween shakeScale(Transform& t, float duration, const glm::vec3& strength, int vibrato, float randomness,
                 bool fadeOut) {
  return systemOf(t).shakeTween(t, TweenProperty::LocalScale, strength, duration, vibrato, randomness, false, fadeOut);
}

// --- any value -------------------------------------------------------------------------------

namespace detail {
Tween makeValueTween(EntityId owner, TweenValueType type, std::function<glm::vec4()> getter,
                     std::function<void(const glm::vec4&)> setter, const glm::vec4& end, float duration) {
  // A null owner is allowed and means the tween has none. A dead owner must be stopped here,
  // before systemOf, whose fallback would otherwise start the tween in the current world.
  if (!owner.isNull() && !EntityRegistry::alive(owner)) {
    log::warn("A tween of a destroyed owner was not started");
    return Tween();
  }
  // Null only when the fallback was taken and no world is current.
  TweenSystem* s = systemOf(owner);
  if (!s) {
    log::error("A tween needs a world to run in; none exists");
    return Tween();
  }
  return s->valueTween(owner, type, std::move(getter), std::move(setter), end, duration);
}
}  // namespace detail

// --- sequences and targets -------------------------------------------------------------------

Sequence sequence() {
  // A sequence has no owner to take a world from, so the current world at the time of this call
  // decides where it plays.
  TweenSystem* s = current();
  if (!s) {
    log::error("A sequence needs a world to run in; none exists");
    return Sequence();
  }
  return s->sequence();
}

int kill(EntityId target, bool complete) {
  int ended = 0;
  // By index: a completion could make a world (and so a system) of its own.
  const auto& systems = TweenSystem::all();
  // The size is read again on each pass, so the loop stays valid if the list grows while a
  // callback runs. The result is the sum over all worlds.
  for (size_t k = 0; k < systems.size(); ++k) ended += systems[k]->kill(target, complete);
  return ended;
}

int kill(const Entity& target, bool complete) { return kill(target.id(), complete); }
// Matches by the object's id, since a Transform is passed here only as a way to reach its object.
int kill(const Transform& target, bool complete) { return kill(target.gameObject().id(), complete); }

// Stops at the first system that reports a running tween. Nothing is ended here, so a plain range
// loop is enough, unlike in kill.
bool isTweening(EntityId target) {
  for (TweenSystem* s : TweenSystem::all())
    if (s->isTweening(target)) return true;
  return false;
}

bool isTweening(const Transform& target) { return isTweening(target.gameObject().id()); }

}  // namespace lh::tweens
