/*
 * Checks requests to lay out a sequence and passes the accepted ones to the tween system.
 * append(), join() and insert() differ in the start time they give place(). A refused request
 * leaves the timeline as it was, and every method returns the same handle, so a chain carries on
 * after it.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

#include <cmath>

namespace lh {
namespace {

bool validTime(float seconds, const char* what) {
  if (std::isfinite(seconds) && seconds >= 0) return true;
  log::error("Sequence {} must be a finite number of seconds >= 0, not {}", what, seconds);
  return false;
}

}  // namespace

Sequence Sequence::place(float at, Tween tween, bool setJoinPoint) {
  TweenRecord* self = record();
  if (!self) return *this;
  TweenRecord* child = tween.record();
  if (!child) {
    log::error("Cannot add a tween that has ended (or never was) to a sequence");
    return *this;
  }
  // Only the index is passed on below, and it has meaning only within its own system; another
  // world's index could hit an unrelated tween here.
  if (tween.system_ != system_) {
    log::error("Cannot add a tween of another world to a sequence");
    return *this;
  }
  system()->place(index_, at, tween.index_, setJoinPoint);
  return *this;
}

// The current duration is the end of the timeline: after a 0.4 s tween, the next starts at 0.4.
Sequence Sequence::append(Tween tween) {
  const TweenRecord* self = record();
  return self ? place(self->duration, tween, true) : *this;
}

Sequence Sequence::join(Tween tween) {
  const TweenRecord* self = record();
  return self ? place(self->joinPoint, tween, true) : *this;
}

Sequence Sequence::insert(float atSeconds, Tween tween) {
  if (!validTime(atSeconds, "insert time")) return *this;
  return place(atSeconds, tween, true);
}

Sequence Sequence::appendInterval(float seconds) {
  TweenRecord* self = record();
  if (!self || !validTime(seconds, "interval")) return *this;
  if (self->started) {
    log::error("Cannot add to a sequence that has begun to play");
    return *this;
  }
  // joinPoint stays as it is, so a join() after an interval still lines up with the last tween,
  // not with the gap.
  self->duration += seconds;
  return *this;
}

Sequence Sequence::prependInterval(float seconds) {
  // record() is tested first, so an ended sequence ignores even a bad time without logging.
  if (record() && validTime(seconds, "interval")) system()->prependInterval(index_, seconds);
  return *this;
}

Sequence Sequence::appendCallback(std::function<void()> fn) {
  const TweenRecord* self = record();
  // The time is fixed at this call; tweens appended later do not push the callback to the new end.
  if (self) system()->addCallback(index_, self->duration, std::move(fn));
  return *this;
}

Sequence Sequence::insertCallback(float atSeconds, std::function<void()> fn) {
  if (record() && validTime(atSeconds, "callback time")) system()->addCallback(index_, atSeconds, std::move(fn));
  return *this;
}

}  // namespace lh
