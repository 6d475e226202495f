#pragma once
// Tween: a handle to one running tween (or sequence) in a world's TweenSystem. It is a small
// value (which system, which pool slot, which life of that slot): copy it freely and keep it
// in a component to stop or finish the tween later. A handle to a tween that has completed or
// been killed is inert: every setter does nothing and every query answers "not active".
//
// Setters chain and return the handle by value, so configure a tween in the statement that
// makes it:
//
//   tweens::scale(t, glm::vec3(1), 0.65f).ease(Ease::OutExpo).realTime().onComplete(done);
//
// Settings that shape the timing (duration, delay, loops, from-values, relative) take effect
// when the tween first plays; set them before the tween is added to a sequence.

#include "engine/core/Entity.h"
#include "engine/tween/Ease.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <functional>

namespace lh {

class TweenSystem;
struct TweenRecord;

// What a tween does at the end of one pass when it has more loops to play.
enum class LoopType : uint8_t {
  Restart,      // jump back to the start value and play forward again
  Yoyo,         // play backward to the start value, then forward again, and so on
  Incremental,  // carry on from the end value by the same change (value tweens; others restart)
};
LH_ENUM_NAMES(LoopType, Restart, Yoyo, Incremental)

class Tween {
 public:
  Tween() = default;

  // The tween exists: it has neither completed nor been killed (paused tweens are active).
  bool isActive() const;
  bool isPlaying() const;  // active and not paused
  // Seconds of one pass, the delay before the first, and the seconds played since the delay
  // ended (across loops). 0 for an inert handle.
  float duration() const;
  float delayTime() const;
  float elapsed() const;
  // The number of passes (loops(3) plays three times), -1 for forever.
  int loopCount() const;
  EntityId targetId() const;

  // --- settings ------------------------------------------------------------------------------
  Tween ease(Ease e);
  // Waits this many seconds before playing (on the tween's own clock, scaled or real).
  Tween delay(float seconds);
  // `count` passes in all; -1 plays forever. A count of 0 is taken as 1.
  Tween loops(int count, LoopType type = LoopType::Restart);
  // Plays on real time: unaffected by the time scale (menus, pauses, end-of-battle delays).
  Tween realTime(bool on = true);
  // The end value is an offset from the value the tween starts at.
  Tween relative(bool on = true);
  // Plays from the given end value back to the present one. From-tweens show their start
  // value from their first frame on, during a delay too (inside a sequence: from the
  // sequence's first frame), so nothing flashes at the old value before they begin.
  Tween from();
  // Plays from this value (of the tween's own type) to the end value, shown as for from().
  // A value of another type is refused with an error line.
  Tween from(float start);
  Tween from(const glm::vec2& start);
  Tween from(const glm::vec3& start);
  Tween from(const glm::vec4& start);
  Tween from(const glm::quat& start);
  // Rounds every component of the written value to whole numbers.
  Tween snapping(bool on = true);
  // Links the tween to an entity: it ends silently when that entity is destroyed and
  // tweens::kill(that id) reaches it. Transform tweens are linked to their object already.
  Tween target(EntityId id);

  // --- callbacks (a callback may kill or complete its own tween) ---------------------------
  Tween onStart(std::function<void()> fn);         // once, when the first pass begins (after the delay)
  Tween onUpdate(std::function<void()> fn);        // after every change of the value
  Tween onStepComplete(std::function<void()> fn);  // at the end of every pass
  Tween onComplete(std::function<void()> fn);      // once, at the end of the last pass

  // --- control (on tweens inside a sequence, control the sequence instead) -----------------
  Tween pause();
  Tween play();
  // Jumps to the end: the end value is written (for endless loops: the end of a forward
  // pass), onComplete runs, and the tween is gone. Nothing happens when the target is gone.
  void complete();
  // Ends the tween where it is, with no callback; `complete` finishes it first instead.
  void kill(bool complete = false);

  bool isNull() const { return system_ == 0; }
  uint32_t slot() const { return index_; }
  uint32_t generation() const { return generation_; }
  friend bool operator==(const Tween& a, const Tween& b) = default;

 protected:
  friend class TweenSystem;
  friend class Sequence;
  Tween(uint32_t system, uint32_t index, uint32_t generation)
      : system_(system), index_(index), generation_(generation) {}
  // The record and its system while the tween lives; nullptr for an inert handle.
  TweenRecord* record() const;
  TweenSystem* system() const;

  uint32_t system_ = 0;      // serial of the owning TweenSystem, 0 = none
  uint32_t index_ = 0;       // pool slot
  uint32_t generation_ = 0;  // life of the slot this handle belongs to
};

}  // namespace lh
