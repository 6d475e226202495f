#pragma once
// TweenRecord: one slot of a TweenSystem's pool: everything a value tween, shake, sequence or
// sequenced callback needs. Slots are reused; a slot's generation moves on at each end of life
// so that handles to the old life read as inert. Values of every type are held in a vec4
// (a float in x, a quaternion as x, y, z, w) so the playback code is written once.

#include "engine/core/Entity.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <functional>

namespace lh {

class Transform;

enum class TweenKind : uint8_t { Value, Shake, Sequence, Callback };

enum class TweenValueType : uint8_t { Float, Vec2, Vec3, Vec4, Quat };

// What a tween reads and writes. Custom goes through the record's getter and setter.
enum class TweenProperty : uint8_t {
  Custom,
  Position,          // world position
  LocalPosition,
  LocalScale,
  Rotation,          // world rotation, a quaternion, shortest way
  LocalRotation,     // local rotation, a quaternion, shortest way
  EulerAngles,       // world rotation as Euler degrees, turned through every degree (beyond 360)
  LocalEulerAngles,  // the same, local
};

struct TweenRecord {
  static constexpr uint32_t kNone = 0;  // "no slot" in the links below; slot 0 is never used

  // Fields read every frame come first, so a step touches few cache lines.

  // --- life ---
  uint32_t generation = 1;
  bool live = false;       // the slot holds a tween (it may still be waiting to be freed)
  bool killed = false;     // ended; the slot is freed once no callback is running
  TweenKind kind = TweenKind::Value;

  // --- what it changes ---
  TweenValueType valueType = TweenValueType::Float;
  TweenProperty property = TweenProperty::Custom;
  uint8_t axisMask = 0xF;  // which components a transform tween writes (bit 0 = x)
  bool relative = false;
  bool snapping = false;
  bool captured = false;   // start and end are known
  bool hasFromValue = false;
  bool fromEnd = false;    // from(): play from the given end value back to the present one

  // --- timing ---
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  bool realTime = false;
  bool paused = false;
  bool started = false;    // onStart has run
  bool completeFired = false;  // inside a sequence: onComplete ran on this forward pass
  int loops = 1;           // passes, >= 1, or -1 for forever
  float duration = 0;      // seconds of one pass, >= 0
  float delay = 0;         // seconds before the first pass, >= 0
  float delayLeft = 0;     // seconds of delay still to wait
  double position = 0;     // seconds played since the delay ended, across loops

  // --- sequence timeline ---
  uint32_t parent = kNone;      // the sequence that owns this tween
  uint32_t firstChild = kNone;  // a sequence's children in the order they were added
  uint32_t lastChild = kNone;
  uint32_t next = kNone;        // sibling links inside the parent
  uint32_t prev = kNone;
  float placedAt = 0;           // start time on the parent's timeline
  float joinPoint = 0;          // a sequence's start time of the tween added last

  EntityId target;                 // the tween ends silently once this dies; none = never
  Transform* transform = nullptr;  // valid while `target` (its object) lives
  glm::vec4 start{0};   // captured when the tween first plays (or at from())
  glm::vec4 end{0};     // as given until captured, then absolute
  glm::vec4 change{0};  // end - start
  std::function<void()> onUpdate;
  std::function<void()> onStepComplete;
  std::function<void(const glm::vec4&)> setter;
  std::function<glm::vec4()> getter;

  // --- shake ---
  glm::vec3 strength{0};   // largest offset per axis (degrees for rotation shakes)
  int vibrato = 10;        // swings per second
  float randomness = 90;   // degrees a swing may stray from straight back and forth, 0..180
  bool fadeOut = true;     // swings shrink to nothing by the end
  uint64_t seed = 0;       // drawn from the game's random sequence when the shake is made

  // --- rarely read ---
  glm::vec4 fromValue{0};
  std::function<void()> onStart;
  std::function<void()> onComplete;  // a sequenced callback's action lives here too

  // The pass playing at `pos` (0-based) and how far through it (0..1, before the ease). The
  // end of the last pass reads as that pass at 1.
  void passAt(double pos, int& pass, float& fraction) const;
  // Passes finished by `pos`.
  int passesDone(double pos) const;
  // The target's present value, and writing one (masked, snapped). The target must live.
  glm::vec4 read() const;
  void write(glm::vec4 value) const;
  // Works out the start and end values from the present one (once).
  void capture();
  // Writes the value (or shake offset) belonging to `pos`; nothing when the target is gone.
  void applyAt(double pos) const;
  bool targetAlive() const { return target.isNull() || EntityRegistry::alive(target); }

  // Seconds of all passes; a negative number for forever.
  double fullDuration() const { return loops < 0 ? -1.0 : double(duration) * loops; }
  // Room taken on a parent's timeline: delay and every pass (endless loops count once).
  float timelineLength() const { return delay + duration * float(loops < 0 ? 1 : loops); }
};

}  // namespace lh
