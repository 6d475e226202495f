#pragma once
// Sequence: a tween made of other tweens, intervals and callbacks laid out on one timeline.
// It is itself a tween (delay, loops, time ease, callbacks, pause, kill all apply).
//
//   auto seq = tweens::sequence();
//   seq.append(tweens::move(t, a, 0.4f))                   // 0.0 .. 0.4
//      .join(tweens::scale(t, 2.0f, 0.4f))                 // alongside the move
//      .appendInterval(Random::range(0.0f, 0.1f))          // a pause
//      .append(tweens::move(t, b, 0.6f).ease(Ease::InQuad))
//      .appendCallback([] { ... });                        // at the very end
//
// A tween added to a sequence is owned by it: it no longer plays on its own, and its delay
// and loops (endless loops count once) take room on the timeline. Add only tweens that have
// not begun to play, to a sequence that has not begun to play, both of the same world.
// When the target of any tween inside dies, the whole sequence ends silently.

#include "engine/tween/Tween.h"

namespace lh {

class Sequence : public Tween {
 public:
  Sequence() = default;

  // At the end of the timeline.
  Sequence append(Tween tween);
  // At the start time of the tween added last (by append, join or insert).
  Sequence join(Tween tween);
  // At a set time from the start of the sequence (may overlap anything).
  Sequence insert(float atSeconds, Tween tween);
  // Empty time at the end of the timeline.
  Sequence appendInterval(float seconds);
  // Empty time at the start: everything already placed moves later.
  Sequence prependInterval(float seconds);
  // Calls `fn` when the playhead passes this point (each pass, in either direction).
  Sequence appendCallback(std::function<void()> fn);
  Sequence insertCallback(float atSeconds, std::function<void()> fn);

 private:
  friend class TweenSystem;
  Sequence(uint32_t system, uint32_t index, uint32_t generation) : Tween(system, index, generation) {}
  Sequence place(float at, Tween tween, bool setJoinPoint);
};

}  // namespace lh
