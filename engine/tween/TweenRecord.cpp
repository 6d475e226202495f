/*
 * Works out which value belongs to a moment of a tween and moves values between the target and the
 * record. capture reads the target once and fixes the absolute start and end; applyAt then finds
 * the pass and fraction for a position, applies the ease and writes the result. Nothing is carried
 * over from the previous frame, so a position may be visited out of order or backward. Both read
 * and write use the transform pointer unchecked, so the target must be known to live first, which
 * applyAt checks itself.
 */
#include "engine/tween/TweenRecord.h"

#include "engine/core/Transform.h"
#include "engine/tween/ShakePath.h"

#include <cmath>

namespace lh {
namespace {

glm::vec4 pack(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat unpackQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }

// `value` in the components of `mask`, `base` elsewhere.
glm::vec4 merge(const glm::vec4& base, const glm::vec4& value, uint8_t mask) {
  glm::vec4 out = base;
  for (int i = 0; i < 4; ++i)
    if (mask & (1u << i)) out[i] = value[i];
  return out;
}

// The shake of pass `pass` uses its own points, so an endless shake never repeats itself.
uint64_t passSeed(uint64_t seed, int pass) { return seed + 0xd1b54a32d192ed03ull * static_cast<uint64_t>(pass); }

}  // namespace

// With duration 2 and 3 loops, position 5 gives pass 2 at 0.5 and position 2 gives pass 1 at 0.
// Position 6 would be pass 3, which does not exist, so it is held at pass 2, fraction 1.
void TweenRecord::passAt(double pos, int& pass, float& fraction) const {
  // Avoids a division by zero: a tween without length reads as the end of its last pass.
  if (duration <= 0) {
    pass = loops < 0 ? 0 : loops - 1;
    fraction = 1;
    return;
  }
  const double p = std::max(pos, 0.0) / duration;
  double whole = std::floor(p);
  if (loops >= 0 && whole >= loops) {
    pass = loops - 1;
    fraction = 1;
    return;
  }
  pass = static_cast<int>(whole);
  fraction = static_cast<float>(p - whole);
}

int TweenRecord::passesDone(double pos) const {
  if (duration <= 0) return 0;
  const double done = std::floor(std::max(pos, 0.0) / duration);
  return static_cast<int>(loops >= 0 ? std::min(done, double(loops)) : done);
}

glm::vec4 TweenRecord::read() const {
  switch (property) {
    case TweenProperty::Custom: return getter ? getter() : glm::vec4(0);
    case TweenProperty::Position: return glm::vec4(transform->position(), 0);
    case TweenProperty::LocalPosition: return glm::vec4(transform->localPosition(), 0);
    case TweenProperty::LocalScale: return glm::vec4(transform->localScale(), 0);
    case TweenProperty::Rotation: return pack(transform->rotation());
    case TweenProperty::LocalRotation: return pack(transform->localRotation());
    case TweenProperty::EulerAngles: return glm::vec4(transform->eulerAngles(), 0);
    case TweenProperty::LocalEulerAngles: return glm::vec4(transform->localEulerAngles(), 0);
  }
  return glm::vec4(0);
}

void TweenRecord::write(glm::vec4 v) const {
  // Rounding the parts of a quaternion would destroy the rotation.
  if (snapping && valueType != TweenValueType::Quat) v = glm::round(v);
  // With some axes masked out, the present value is read back for them, so another tween can drive
  // those axes at the same time.
  const bool whole = (axisMask & 0x7) == 0x7;
  switch (property) {
    case TweenProperty::Custom:
      if (setter) setter(v);
      return;
    case TweenProperty::Position:
      transform->setPosition(whole ? glm::vec3(v) : glm::vec3(merge(glm::vec4(transform->position(), 0), v, axisMask)));
      return;
    case TweenProperty::LocalPosition:
      transform->setLocalPosition(whole ? glm::vec3(v) : glm::vec3(merge(glm::vec4(transform->localPosition(), 0), v, axisMask)));
      return;
    case TweenProperty::LocalScale:
      transform->setLocalScale(whole ? glm::vec3(v) : glm::vec3(merge(glm::vec4(transform->localScale(), 0), v, axisMask)));
      return;
    case TweenProperty::Rotation: transform->setRotation(unpackQuat(v)); return;
    case TweenProperty::LocalRotation: transform->setLocalRotation(unpackQuat(v)); return;
    case TweenProperty::EulerAngles:
      transform->setEulerAngles(whole ? glm::vec3(v) : glm::vec3(merge(glm::vec4(transform->eulerAngles(), 0), v, axisMask)));
      return;
    case TweenProperty::LocalEulerAngles:
      transform->setLocalEulerAngles(
          whole ? glm::vec3(v) : glm::vec3(merge(glm::vec4(transform->localEulerAngles(), 0), v, axisMask)));
      return;
  }
}

void TweenRecord::capture() {
  if (captured || (kind != TweenKind::Value && kind != TweenKind::Shake)) return;
  captured = true;
  const glm::vec4 now = read();
  if (kind == TweenKind::Shake) {
    start = now;
    return;
  }
  if (valueType == TweenValueType::Quat) {
    const glm::quat base = hasFromValue ? unpackQuat(fromValue) : unpackQuat(now);
    // The relative turn is multiplied on the right, so it happens about the base rotation's own
    // axes.
    const glm::quat goal = relative ? base * unpackQuat(end) : unpackQuat(end);
    start = pack(fromEnd ? goal : base);
    end = pack(fromEnd ? base : goal);
    change = end - start;
    return;
  }
  const glm::vec4 base = hasFromValue ? merge(now, fromValue, axisMask) : now;
  // Example: a present value of 10 and a relative end of 3 give goal 13; with fromEnd the tween
  // runs from 13 to 10 and change is -3. Axes outside the mask get equal start and end.
  const glm::vec4 goal = relative ? base + merge(glm::vec4(0), end, axisMask) : merge(now, end, axisMask);
  start = fromEnd ? goal : base;
  end = fromEnd ? base : goal;
  change = end - start;
}

void TweenRecord::applyAt(double pos) const {
  if (!targetAlive() || !captured) return;
  int pass;
  float fraction;
  passAt(pos, pass, fraction);
  // Flipped before the ease, so the way back mirrors the way out: 0.25 into an odd pass shows the
  // value of 0.75.
  if (loopType == LoopType::Yoyo && pass % 2 == 1) fraction = 1 - fraction;
  const float e = lh::ease(ease, fraction);

  if (kind == TweenKind::Shake) {
    const glm::vec3 off = ShakePath::offset(strength, ShakePath::segments(duration, vibrato), randomness, fadeOut,
                                            passSeed(seed, pass), e);
    if (property == TweenProperty::LocalRotation)
      write(pack(unpackQuat(start) * Transform::fromEuler(off)));
    else
      write(start + glm::vec4(off, 0));
    return;
  }
  if (valueType == TweenValueType::Quat) {
    write(pack(glm::slerp(unpackQuat(start), unpackQuat(end), e)));
    return;
  }
  glm::vec4 base = start;
  // Start 0, change 5, pass 2 at eased 0.5: base is 10 and 12.5 is written.
  if (loopType == LoopType::Incremental) base += change * static_cast<float>(pass);
  write(base + change * e);
}

}  // namespace lh
