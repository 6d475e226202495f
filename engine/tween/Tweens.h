#pragma once
// The tweens:: functions: how game code starts tweens. Each returns a Tween handle whose
// setters chain; the tween starts playing in the frame it is made (default ease out-quad,
// scaled time, one pass).
//
//   tweens::scale(t, 1.0f, 0.65f).ease(Ease::OutBack).realTime().onComplete([] { ... });
//   tweens::move(obj.transform(), target, 1.0f).delay(0.5f).loops(-1, LoopType::Yoyo);
//   tweens::to<float>(bar.id(), [b = &bar] { return b->fill; }, [b = &bar](float v) { b->fill = v; }, 1.0f, 0.5f);
//   tweens::kill(obj.id(), /*complete=*/true);
//
// Transform tweens belong to the world of their object and end silently with it. Getter and
// setter tweens belong to the world of their owner (or the current world when the owner is
// none); they end silently when the owner dies, and neither getter nor setter is called after
// that, so they may hold plain pointers into the owner.

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <type_traits>
#include <utility>

namespace lh {

class Transform;
class TweenSystem;

// How an Euler-angle rotation tween turns.
enum class RotateMode : uint8_t {
  Shortest,   // the shortest way to the end orientation (never a full turn)
  Beyond360,  // through every degree between the start and end angles (-720 is two turns)
};
LH_ENUM_NAMES(RotateMode, Shortest, Beyond360)

namespace tweens {

// The tween system of the world the game runs in; nullptr when there is no world.
TweenSystem* current();
// The tween system of the world an entity (object or component) lives in.
TweenSystem* systemOf(EntityId owner);

// --- transform values --------------------------------------------------------------------------
Tween move(Transform& t, const glm::vec3& end, float duration);
Tween moveX(Transform& t, float end, float duration);
Tween moveY(Transform& t, float end, float duration);
Tween moveZ(Transform& t, float end, float duration);
Tween localMove(Transform& t, const glm::vec3& end, float duration);
Tween localMoveX(Transform& t, float end, float duration);
Tween localMoveY(Transform& t, float end, float duration);
Tween localMoveZ(Transform& t, float end, float duration);
Tween scale(Transform& t, const glm::vec3& end, float duration);  // local scale
Tween scale(Transform& t, float uniformEnd, float duration);
Tween scaleX(Transform& t, float end, float duration);
Tween scaleY(Transform& t, float end, float duration);
Tween scaleZ(Transform& t, float end, float duration);
// Euler degrees (Z, X, Y order, as Transform uses).
Tween rotate(Transform& t, const glm::vec3& endDegrees, float duration, RotateMode mode = RotateMode::Shortest);
Tween localRotate(Transform& t, const glm::vec3& endDegrees, float duration,
                  RotateMode mode = RotateMode::Shortest);
Tween rotateQuaternion(Transform& t, const glm::quat& end, float duration);
Tween localRotateQuaternion(Transform& t, const glm::quat& end, float duration);

// --- shakes (they end where they began; ease linear) ---------------------------------------
// `strength`: largest offset (a float shakes every axis alike); `vibrato`: swings per second;
// `randomness`: degrees, 0..180, a swing may stray from straight back and forth; `snapping`:
// whole units; `fadeOut`: the swings shrink to nothing by the end.
Tween shakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fadeOut = true);
Tween shakePosition(Transform& t, float duration, const glm::vec3& strength, int vibrato = 10, float randomness = 90,
                    bool snapping = false, bool fadeOut = true);
// Strength in degrees.
Tween shakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween shakeRotation(Transform& t, float duration, const glm::vec3& strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween shakeScale(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
Tween shakeScale(Transform& t, float duration, const glm::vec3& strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);

// --- any value -------------------------------------------------------------------------------
namespace detail {

// How a tweened type travels in the vec4 every tween holds.
template <class T>
struct Value;
template <>
struct Value<float> {
  static constexpr TweenValueType type = TweenValueType::Float;
  static glm::vec4 pack(float v) { return {v, 0, 0, 0}; }
  static float unpack(const glm::vec4& v) { return v.x; }
};
template <>
struct Value<int> {  // counted through floats, written rounded to the nearest whole number
  static constexpr TweenValueType type = TweenValueType::Float;
  static glm::vec4 pack(int v) { return {static_cast<float>(v), 0, 0, 0}; }
  static int unpack(const glm::vec4& v) { return static_cast<int>(std::lround(v.x)); }
};
template <>
struct Value<glm::vec2> {
  static constexpr TweenValueType type = TweenValueType::Vec2;
  static glm::vec4 pack(const glm::vec2& v) { return {v, 0, 0}; }
  static glm::vec2 unpack(const glm::vec4& v) { return {v.x, v.y}; }
};
template <>
struct Value<glm::vec3> {
  static constexpr TweenValueType type = TweenValueType::Vec3;
  static glm::vec4 pack(const glm::vec3& v) { return {v, 0}; }
  static glm::vec3 unpack(const glm::vec4& v) { return {v.x, v.y, v.z}; }
};
template <>
struct Value<glm::vec4> {  // colours too (r, g, b, a)
  static constexpr TweenValueType type = TweenValueType::Vec4;
  static glm::vec4 pack(const glm::vec4& v) { return v; }
  static glm::vec4 unpack(const glm::vec4& v) { return v; }
};
template <>
struct Value<glm::quat> {  // slerped the shortest way
  static constexpr TweenValueType type = TweenValueType::Quat;
  static glm::vec4 pack(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
  static glm::quat unpack(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
};

Tween makeValueTween(EntityId owner, TweenValueType type, std::function<glm::vec4()> getter,
                     std::function<void(const glm::vec4&)> setter, const glm::vec4& end, float duration);

}  // namespace detail

// Tweens any value of type T (float, int, vec2, vec3, vec4 / colour, quat) from what `get`
// returns to `end`, writing through `set`. `owner` is the entity the value belongs to.
// Keep the getter and setter small (a pointer or two) and they are stored without allocation.
template <class T, class Get, class Set>
Tween to(EntityId owner, Get get, Set set, const std::type_identity_t<T>& end, float duration) {
  using V = detail::Value<T>;
  return detail::makeValueTween(
      owner, V::type, [get = std::move(get)]() -> glm::vec4 { return V::pack(static_cast<T>(get())); },
      [set = std::move(set)](const glm::vec4& v) { set(V::unpack(v)); }, V::pack(end), duration);
}
template <class T, class U, class Get, class Set>
Tween to(const Ref<U>& owner, Get get, Set set, const std::type_identity_t<T>& end, float duration) {
  return to<T>(owner.id(), std::move(get), std::move(set), end, duration);
}
template <class T, class Get, class Set>
Tween to(const Entity& owner, Get get, Set set, const std::type_identity_t<T>& end, float duration) {
  return to<T>(owner.id(), std::move(get), std::move(set), end, duration);
}
// A field of the owner, read and written in place.
template <class T>
Tween to(EntityId owner, T* field, const std::type_identity_t<T>& end, float duration) {
  return to<T>(owner, [field] { return *field; }, [field](const T& v) { *field = v; }, end, duration);
}

// --- sequences and targets -----------------------------------------------------------------
// A new, empty sequence in the current world.
Sequence sequence();
// Ends every tween of the target (and every sequence holding one), completing each first
// when asked: end values are written and onComplete runs. Returns how many ended.
int kill(EntityId target, bool complete = false);
int kill(const Entity& target, bool complete = false);
int kill(const Transform& target, bool complete = false);  // the tweens of its object
bool isTweening(EntityId target);
bool isTweening(const Transform& target);

}  // namespace tweens
}  // namespace lh
