/*
 * Keeps a pool of tween records and plays them. Making a tween takes a slot and lists it as
 * running; advance steps the listed tweens that have no parent, and a sequence then drives its
 * children through playTimeline, runSegment and seek. Callbacks may end or make tweens at any
 * point, so code that has run one compares the slot's generation before it touches the tween
 * again. While depth_ is above zero, ended slots wait in pendingFree_, so a slot is not reused
 * under a loop still reading it. Freeing happens once depth_ is back at zero.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace lh {
namespace {

struct Registry {
  std::vector<TweenSystem*> systems;
  uint32_t nextSerial = 1;
};

Registry& registry() {
  static Registry r;
  return r;
}

// A duration or delay from a caller: finite and not negative.
float seconds(float s, const char* what) {
  if (std::isfinite(s) && s >= 0) return s;
  log::error("Tween {} must be a finite number of seconds >= 0, not {}; 0 is used", what, s);
  return 0;
}

// Walks the passes of a sequence played through more than this many in one step straight to
// the last of them: only a timeline far shorter than a frame gets there.
constexpr int kMaxPassesPerStep = 4;

}  // namespace

// --- life of the system --------------------------------------------------------------------

TweenSystem::TweenSystem() {
  serial_ = registry().nextSerial++;
  registry().systems.push_back(this);
  slots_.emplace_back();  // slot 0 stands for "none"
}

TweenSystem::~TweenSystem() {
  // Off the list first: once bySerial no longer finds the system, handles to its tweens are inert,
  // even while the records are being destroyed.
  auto& list = registry().systems;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

TweenSystem* TweenSystem::bySerial(uint32_t serial) {
  if (serial == 0) return nullptr;
  for (TweenSystem* s : registry().systems)
    if (s->serial_ == serial) return s;
  return nullptr;
}

const std::vector<TweenSystem*>& TweenSystem::all() { return registry().systems; }

// --- slots ---------------------------------------------------------------------------------

TweenRecord* TweenSystem::lookup(uint32_t index, uint32_t generation) {
  if (index == 0 || index >= slots_.size()) return nullptr;
  TweenRecord& r = slots_[index];
  // end moves the generation on, so a handle made at generation 1 stops matching a slot now at 2,
  // whether or not the slot is in use again.
  return r.live && !r.killed && r.generation == generation ? &r : nullptr;
}

const TweenRecord* TweenSystem::lookup(uint32_t index, uint32_t generation) const {
  return const_cast<TweenSystem*>(this)->lookup(index, generation);
}

uint32_t TweenSystem::allocate(TweenKind kind) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  TweenRecord& r = slots_[index];
  const uint32_t generation = r.generation;
  // The reset would put the generation back to 1 and let old handles match again, so it is carried
  // across.
  r = TweenRecord();
  r.generation = generation;
  r.live = true;
  r.kind = kind;
  return index;
}

void TweenSystem::activate(uint32_t index) {
  active_.push_back({index, slots_[index].generation});
  ++activeCount_;
}

// --- making tweens ---------------------------------------------------------------------------

Tween TweenSystem::transformTween(Transform& transform, TweenProperty property, const glm::vec4& end, float duration,
                                  uint8_t axisMask) {
  LH_CHECK_RETURN(property != TweenProperty::Custom, "a transform tween needs a transform value", Tween());
  const uint32_t i = allocate(TweenKind::Value);
  TweenRecord& r = slots_[i];
  r.property = property;
  r.valueType = (property == TweenProperty::Rotation || property == TweenProperty::LocalRotation)
                    ? TweenValueType::Quat
                    : TweenValueType::Vec3;
  // A quaternion has to be written whole, so rotations ignore the caller's mask; other properties
  // keep the x, y and z bits.
  r.axisMask = r.valueType == TweenValueType::Quat ? 0xF : (axisMask & 0x7);
  r.target = transform.gameObject().id();
  r.transform = &transform;
  r.end = end;
  r.duration = seconds(duration, "duration");
  activate(i);
  return handle(i);
}

Tween TweenSystem::valueTween(EntityId owner, TweenValueType type, std::function<glm::vec4()> getter,
                              std::function<void(const glm::vec4&)> setter, const glm::vec4& end, float duration) {
  LH_CHECK_RETURN(getter && setter, "a value tween needs a getter and a setter", Tween());
  const uint32_t i = allocate(TweenKind::Value);
  TweenRecord& r = slots_[i];
  r.valueType = type;
  r.property = TweenProperty::Custom;
  r.axisMask = 0xF;
  r.target = owner;
  r.getter = std::move(getter);
  r.setter = std::move(setter);
  r.end = end;
  r.duration = seconds(duration, "duration");
  activate(i);
  return handle(i);
}

Tween TweenSystem::shakeTween(Transform& transform, TweenProperty property, const glm::vec3& strength, float duration,
                              int vibrato, float randomness, bool snapping, bool fadeOut) {
  LH_CHECK_RETURN(property == TweenProperty::LocalPosition || property == TweenProperty::LocalRotation ||
                      property == TweenProperty::LocalScale,
                  "a shake moves the local position, rotation or scale", Tween());
  const uint32_t i = allocate(TweenKind::Shake);
  TweenRecord& r = slots_[i];
  r.property = property;
  r.valueType = property == TweenProperty::LocalRotation ? TweenValueType::Quat : TweenValueType::Vec3;
  r.target = transform.gameObject().id();
  r.transform = &transform;
  r.strength = strength;
  r.duration = seconds(duration, "duration");
  r.vibrato = std::max(vibrato, 0);
  r.randomness = std::clamp(std::isfinite(randomness) ? randomness : 0.0f, 0.0f, 180.0f);
  r.snapping = snapping;
  r.fadeOut = fadeOut;
  r.ease = Ease::Linear;  // swings keep an even pace; an ease would bunch them up
  r.seed = Random::next();
  activate(i);
  return handle(i);
}

Sequence TweenSystem::sequence() {
  const uint32_t i = allocate(TweenKind::Sequence);
  slots_[i].ease = Ease::Linear;  // the timeline plays at an even pace unless asked otherwise
  activate(i);
  return Sequence(serial_, i, slots_[i].generation);
}

// --- sequences -------------------------------------------------------------------------------

bool TweenSystem::place(uint32_t seq, float at, uint32_t child, bool setJoinPoint) {
  TweenRecord& s = slots_[seq];
  TweenRecord& c = slots_[child];
  if (s.started || s.position > 0) {
    log::error("Cannot add to a sequence that has begun to play");
    return false;
  }
  // delayLeft below delay shows that the wait has begun, although started is not set until the
  // first seek.
  if (c.parent != TweenRecord::kNone || c.started || c.position > 0 || c.delayLeft < c.delay) {
    log::error("Cannot add a tween to a sequence once it has begun to play or belongs to another sequence");
    return false;
  }
  // Looks at seq and all its ancestors. A ring of parents would send the walks over children, such
  // as targetsAlive, round without end.
  for (uint32_t up = seq; up != TweenRecord::kNone; up = slots_[up].parent)
    if (up == child) {
      log::error("Cannot add a sequence to itself");
      return false;
    }
  // An endless child has a full duration of -1, which would break the clamp to 0..full in
  // runSegment.
  if (c.loops < 0) {
    log::warn("An endless tween inside a sequence plays once");
    c.loops = 1;
  }
  c.parent = seq;
  c.placedAt = std::max(at, 0.0f);
  c.prev = s.lastChild;
  c.next = TweenRecord::kNone;
  if (s.lastChild != TweenRecord::kNone)
    slots_[s.lastChild].next = child;
  else
    s.firstChild = child;
  s.lastChild = child;
  // Example: placed at 1 with a 0.5 s delay and two passes of 1 s, the child ends at 3.5, and the
  // sequence is at least that long.
  s.duration = std::max(s.duration, c.placedAt + c.timelineLength());
  if (setJoinPoint) s.joinPoint = c.placedAt;
  if (c.kind != TweenKind::Callback) {
    --activeCount_;  // its entry in the running list is dropped
    endedSinceCompact_ = true;
  }
  return true;
}

void TweenSystem::addCallback(uint32_t seq, float at, std::function<void()> fn) {
  const uint32_t i = allocate(TweenKind::Callback);
  slots_[i].onComplete = std::move(fn);
  if (!place(seq, at, i, false)) release(i);
}

void TweenSystem::prependInterval(uint32_t seq, float secs) {
  TweenRecord& s = slots_[seq];
  if (s.started) {
    log::error("Cannot add to a sequence that has begun to play");
    return;
  }
  for (uint32_t c = s.firstChild; c != TweenRecord::kNone; c = slots_[c].next) slots_[c].placedAt += secs;
  s.duration += secs;
  s.joinPoint += secs;
}

// --- playback --------------------------------------------------------------------------------

void TweenSystem::frame(World& world) { advance(world.clock().deltaTime, world.clock().unscaledDeltaTime); }

void TweenSystem::advance(float scaledDt, float realDt) {
  ++depth_;
  const size_t n = active_.size();  // tweens made by callbacks below wait for the next frame
  for (size_t k = 0; k < n; ++k) {
    const Entry e = active_[k];
    // An earlier callback in this loop may have ended the tween or put it in a sequence, which now
    // drives it.
    if (!same(e.index, e.generation) || slots_[e.index].parent != TweenRecord::kNone) continue;
    step(e.index, slots_[e.index].realTime ? realDt : scaledDt);
  }
  // Lowered first, because flushFreed and compactActive return at once while depth_ is above zero.
  --depth_;
  flushFreed();
  compactActive();
}

void TweenSystem::step(uint32_t i, float dt) {
  TweenRecord& r = slots_[i];
  // A sequence ends as a whole when one target among its parts is gone, and onComplete does not
  // run.
  if (!targetsAlive(i)) return end(i);
  if (r.paused) return;
  prime(i);
  if (r.delayLeft > 0) {
    // With 0.1 s of delay left and a step of 0.25, delayLeft falls to -0.15 and 0.15 s are played.
    r.delayLeft -= dt;
    if (r.delayLeft > 0) return;
    dt = -r.delayLeft;  // what is left of this frame plays
    r.delayLeft = 0;
  }
  // No time passed (time scale 0): nothing to write, and no onUpdate for a value that holds.
  if (dt <= 0 && r.started) return;
  const double full = r.fullDuration();
  double to = r.position + dt;
  // Endless tweens have a negative full duration and are not done here; others are held at the
  // exact end, so the final value is written even when the step overshoots.
  const bool done = full >= 0 && to >= full;
  if (done) to = full;
  if (!seek(i, to, true)) return;
  if (done) finish(i);
}

// From-tweens show their start value from the first frame on, delay or not; inside a
// sequence, from the sequence's first frame.
void TweenSystem::prime(uint32_t i) {
  TweenRecord& r = slots_[i];
  if (r.captured) return;
  if (r.kind == TweenKind::Sequence) {
    r.captured = true;
    for (uint32_t c = r.firstChild; c != TweenRecord::kNone; c = slots_[c].next) prime(c);
    return;
  }
  // Plain tweens are left for seek to capture, so they start from the value found when they begin
  // to move, not the one before the delay.
  if (r.kind == TweenKind::Value && (r.fromEnd || r.hasFromValue) && r.targetAlive()) {
    r.capture();
    r.applyAt(0);
  }
}

// Moves a tween to pos and reports whether it still lives; on false the caller must leave it
// alone. The order is capture, onStart, the value, onStepComplete, onUpdate. Running onComplete is
// left to the caller: finish for a tween on its own, runSegment for a child.
bool TweenSystem::seek(uint32_t i, double pos, bool callbacks) {
  TweenRecord& r = slots_[i];
  const uint32_t gen = r.generation;
  const bool firstPlay = !r.started;
  if (r.kind == TweenKind::Value || r.kind == TweenKind::Shake) {
    if (!r.captured && r.targetAlive()) r.capture();
  }
  if (firstPlay) {
    r.started = true;
    if (callbacks && r.onStart) {
      r.onStart();
      if (!same(i, gen)) return false;
    }
  }
  const double before = r.position;
  r.position = pos;
  if (r.kind == TweenKind::Sequence) {
    if (!playTimeline(i, before, pos, firstPlay, callbacks)) return false;
  } else {
    r.applyAt(pos);
  }
  if (!callbacks) return true;
  if (r.onStepComplete) {
    // Runs once for each pass end crossed: with duration 1, a step from 0.5 to 2.5 gives two
    // calls. Moving backward makes n negative and gives none.
    for (int n = r.passesDone(pos) - r.passesDone(before); n > 0; --n) {
      r.onStepComplete();
      if (!same(i, gen)) return false;
    }
  }
  if (r.onUpdate) {
    r.onUpdate();
    if (!same(i, gen)) return false;
  }
  return true;
}

bool TweenSystem::playTimeline(uint32_t i, double from, double to, bool firstPlay, bool callbacks) {
  TweenRecord& s = slots_[i];
  const float D = s.duration;
  // Without length there is nothing to divide by, so the parts at time 0 are played once, on the
  // first play.
  if (D <= 0) return firstPlay ? runSegment(i, 0, 0, true, callbacks) : true;
  const bool yoyo = s.loopType == LoopType::Yoyo;
  int fromPass, toPass;
  float fromFrac, toFrac;
  s.passAt(from, fromPass, fromFrac);
  s.passAt(to, toPass, toFrac);
  // Sequence time of a local time in a pass: the time ease, then the direction of the pass.
  auto timeline = [&](int pass, float local) {
    // The clamp holds an overshooting ease within the timeline. In an odd yoyo pass with D = 4 and
    // a linear ease, local time 1 becomes 3.
    float t = std::clamp(lh::ease(s.ease, local / D) * D, 0.0f, D);
    return (yoyo && pass % 2 == 1) ? D - t : t;
  };

  if (to >= from) {
    int firstPass = fromPass;
    // From pass 0 to pass 9, the rest of 0 and passes 1 to 7 are skipped, and 8 and 9 are played.
    if (toPass - fromPass > kMaxPassesPerStep) firstPass = toPass - 1;
    for (int p = firstPass; p <= toPass; ++p) {
      // With D = 2 and no yoyo, going from 1.5 to 2.5 plays 1.5 to 2 in pass 0, then rewinds and
      // plays 0 to 0.5 in pass 1, its start included.
      const bool continuing = (p == fromPass) && !firstPlay;
      const float a = continuing ? fromFrac * D : 0.0f;
      const float b = (p == toPass) ? toFrac * D : D;
      if (!continuing && p > 0 && !yoyo) rewind(i);
      // A fresh pass includes its very first instant, except after a yoyo turn, which was
      // the last instant of the pass before.
      const bool includeStart = !continuing && !(yoyo && p > 0);
      if (!runSegment(i, timeline(p, a), timeline(p, b), includeStart, callbacks)) return false;
    }
  } else {  // played backward (a yoyo-ing parent)
    // Local times run from high to low here, so an odd yoyo pass plays its parts forward again.
    for (int p = fromPass; p >= toPass; --p) {
      const float a = (p == fromPass) ? fromFrac * D : D;
      const float b = (p == toPass) ? toFrac * D : 0.0f;
      if (!runSegment(i, timeline(p, a), timeline(p, b), false, callbacks)) return false;
    }
  }
  return true;
}

bool TweenSystem::runSegment(uint32_t i, float a, float b, bool includeStart, bool callbacks) {
  const uint32_t gen = slots_[i].generation;
  // Forward, parts play in the order they were added, so where two write one value the later one
  // wins.
  if (b >= a) {
    for (uint32_t c = slots_[i].firstChild; c != TweenRecord::kNone; c = slots_[c].next) {
      TweenRecord& k = slots_[c];
      const float s0 = k.placedAt;
      if (k.kind == TweenKind::Callback) {
        // The span leaves out a and takes in b, so with spans 0 to 1 and 1 to 2 a callback at 1
        // runs once, in the first. includeStart adds the instant a, for a callback at 0.
        if (callbacks && (s0 > a || (includeStart && s0 == a)) && s0 <= b && k.onComplete) {
          k.onComplete();
          if (!same(i, gen)) return false;
        }
        continue;
      }
      const float e0 = s0 + k.timelineLength();
      // Parts outside the span are skipped, and so is a started one that ended exactly at a, since
      // the segment before reached that end.
      if (s0 > b || e0 < a || (e0 == a && !includeStart && k.started)) continue;
      const double local = double(b) - s0 - k.delay;
      if (local < 0 && !k.started) continue;  // still waiting out its delay
      const double full = k.fullDuration();
      const double pos = std::clamp(local, 0.0, full);
      const uint32_t childGen = k.generation;
      // seek also fails when just the child was ended; the walk then goes on with the next part.
      if (!seek(c, pos, callbacks) && !same(i, gen)) return false;
      if (!same(c, childGen)) continue;
      // The flag keeps onComplete to one run per forward pass; rewind and the backward branch
      // clear it.
      if (pos >= full && !k.completeFired) {
        k.completeFired = true;
        if (callbacks && k.onComplete) {
          k.onComplete();
          if (!same(i, gen)) return false;
        }
      }
    }
  } else {
    for (uint32_t c = slots_[i].lastChild; c != TweenRecord::kNone; c = slots_[c].prev) {
      TweenRecord& k = slots_[c];
      const float s0 = k.placedAt;
      if (k.kind == TweenKind::Callback) {
        // The mirror of the forward span: b counts and a does not. A callback at 2 that ran as the
        // forward pass reached 2 does not run again at the turn.
        if (callbacks && s0 >= b && s0 < a && k.onComplete) {
          k.onComplete();
          if (!same(i, gen)) return false;
        }
        continue;
      }
      const float e0 = s0 + k.timelineLength();
      if (s0 >= a || e0 < b || !k.started) continue;
      const double full = k.fullDuration();
      // Once b lies before the child's start the clamp gives 0, so the start value is written
      // back.
      const double pos = std::clamp(double(b) - s0 - k.delay, 0.0, full);
      const uint32_t childGen = k.generation;
      if (!seek(c, pos, callbacks) && !same(i, gen)) return false;
      if (same(c, childGen) && pos < full) k.completeFired = false;
    }
  }
  return true;
}

// Back to the start for a new pass: the parts go to their start values last part first, so
// where two parts drive one value the earlier part's start is what remains.
void TweenSystem::rewind(uint32_t i) {
  for (uint32_t c = slots_[i].lastChild; c != TweenRecord::kNone; c = slots_[c].prev) {
    TweenRecord& k = slots_[c];
    if (k.kind == TweenKind::Callback || !k.started) continue;
    // applyAt writes the value without going through seek, so rewinding runs no callbacks; started
    // stays set, so onStart does not run again for the new pass.
    if (k.kind == TweenKind::Sequence) rewind(c);
    else k.applyAt(0);
    k.position = 0;
    k.completeFired = false;
  }
}

bool TweenSystem::targetsAlive(uint32_t i) const {
  const TweenRecord& r = slots_[i];
  if (!r.targetAlive()) return false;
  for (uint32_t c = r.firstChild; c != TweenRecord::kNone; c = slots_[c].next)
    if (!targetsAlive(c)) return false;
  return true;
}

bool TweenSystem::involves(uint32_t i, EntityId target) const {
  const TweenRecord& r = slots_[i];
  if (r.target == target) return true;
  for (uint32_t c = r.firstChild; c != TweenRecord::kNone; c = slots_[c].next)
    if (involves(c, target)) return true;
  return false;
}

// --- ends ------------------------------------------------------------------------------------

void TweenSystem::finish(uint32_t i) {
  TweenRecord& r = slots_[i];
  const uint32_t gen = r.generation;
  ++depth_;
  if (r.onComplete) r.onComplete();
  if (same(i, gen)) end(i);
  --depth_;
  flushFreed();
}

void TweenSystem::completeNow(uint32_t i) {
  TweenRecord& r = slots_[i];
  ++depth_;
  if (!targetsAlive(i)) {
    end(i);
  } else {
    prime(i);
    r.delayLeft = 0;
    if (r.loops < 0) {
      // An endless tween stops at the end of the forward pass it is in or about to begin.
      int pass;
      float fraction;
      r.passAt(r.position, pass, fraction);
      // An odd yoyo pass runs backward, so the forward pass after it is chosen: duration 1 at
      // position 3.4 is pass 3, so pass becomes 4, loops 5, and the tween ends at 5.
      if (r.loopType == LoopType::Yoyo && pass % 2 == 1) ++pass;
      r.loops = pass + 1;
    }
    const uint32_t gen = r.generation;
    if (seek(i, r.fullDuration(), true) && same(i, gen)) finish(i);
  }
  --depth_;
  flushFreed();
}

void TweenSystem::end(uint32_t i) {
  TweenRecord& r = slots_[i];
  if (!r.live || r.killed) return;
  r.killed = true;
  ++r.generation;  // handles to this life read as inert from now on
  endedSinceCompact_ = true;
  if (r.parent == TweenRecord::kNone && r.kind != TweenKind::Callback) --activeCount_;
  // next is read after the child has been ended, which works because neither end nor release
  // clears the sibling links.
  for (uint32_t c = r.firstChild; c != TweenRecord::kNone; c = slots_[c].next) end(c);
  if (depth_ > 0)
    pendingFree_.push_back(i);
  else
    release(i);
}

void TweenSystem::release(uint32_t i) {
  TweenRecord& r = slots_[i];
  if (!r.live) return;
  if (!r.killed) ++r.generation;
  r.live = false;
  r.killed = false;
  // Let go of whatever the callbacks captured now, not when the slot is next used.
  r.getter = nullptr;
  r.setter = nullptr;
  r.onStart = nullptr;
  r.onUpdate = nullptr;
  r.onStepComplete = nullptr;
  r.onComplete = nullptr;
  r.transform = nullptr;
  // Offered last, so a tween made by one of those destructors cannot take this slot half cleared.
  free_.push_back(i);
}

void TweenSystem::flushFreed() {
  if (depth_ > 0) return;
  // Releasing runs destructors of captured values, which could in principle end more tweens.
  while (!pendingFree_.empty()) {
    const uint32_t i = pendingFree_.back();
    pendingFree_.pop_back();
    release(i);
  }
}

void TweenSystem::compactActive() {
  if (depth_ > 0 || !endedSinceCompact_) return;
  endedSinceCompact_ = false;
  size_t w = 0;
  // Survivors move down in place and keep their order, so tweens go on being stepped in the order
  // they were made.
  for (size_t k = 0; k < active_.size(); ++k) {
    const Entry e = active_[k];
    const TweenRecord& r = slots_[e.index];
    if (r.live && !r.killed && r.generation == e.generation && r.parent == TweenRecord::kNone) active_[w++] = e;
  }
  active_.resize(w);
}

// --- by target -------------------------------------------------------------------------------

int TweenSystem::kill(EntityId target, bool complete) {
  // Tweens tied to no entity have a null target, and all of them would match.
  if (target.isNull()) return 0;
  int ended = 0;
  ++depth_;
  // Tweens that completions start (a shrink after a grow) are new and keep running.
  const size_t n = active_.size();
  for (size_t k = 0; k < n; ++k) {
    const Entry e = active_[k];
    if (!same(e.index, e.generation) || slots_[e.index].parent != TweenRecord::kNone) continue;
    if (!involves(e.index, target)) continue;
    ++ended;
    if (complete)
      completeNow(e.index);
    else
      end(e.index);
  }
  --depth_;
  flushFreed();
  return ended;
}

void TweenSystem::killAll(bool complete) {
  ++depth_;
  const size_t n = active_.size();
  for (size_t k = 0; k < n; ++k) {
    const Entry e = active_[k];
    if (!same(e.index, e.generation) || slots_[e.index].parent != TweenRecord::kNone) continue;
    if (complete)
      completeNow(e.index);
    else
      end(e.index);
  }
  --depth_;
  flushFreed();
  compactActive();
}

bool TweenSystem::isTweening(EntityId target) const {
  if (target.isNull()) return false;
  // Stale entries stay listed until the next compacting, so they are checked; paused and delayed
  // tweens count.
  for (const Entry& e : active_)
    if (same(e.index, e.generation) && slots_[e.index].parent == TweenRecord::kNone && involves(e.index, target))
      return true;
  return false;
}

}  // namespace lh
