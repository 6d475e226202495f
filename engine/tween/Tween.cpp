/*
 * Turns calls on a tween handle into changes of the pool record it refers to. A handle holds three
 * numbers, so a call first finds the system by its serial, then the slot by index and generation,
 * and does nothing when either lookup fails. Setters write fields that the system reads on a later
 * step, while complete and kill hand over to the system at once. Settings that lay out time are
 * refused after play begins or inside a sequence, and those that feed the start and end values are
 * ignored once these are captured.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

#include <cmath>

namespace lh {
namespace {

// Settings that lay out time must come before the tween plays or joins a sequence.
bool timingOpen(const TweenRecord& r, const char* what) {
  // A sequence works out its length from the delay and loops a tween has when it is added, so a
  // later change would not fit the timeline.
  if (r.parent == TweenRecord::kNone && !r.started && r.position == 0) return true;
  log::warn("Tween {} ignored: set it before the tween plays or is added to a sequence", what);
  return false;
}

bool controllable(const TweenRecord& r, const char* what) {
  // A child is moved by its sequence, which does not look at the child's own paused flag.
  if (r.parent == TweenRecord::kNone) return true;
  log::warn("Cannot {} a tween inside a sequence; {} the sequence instead", what, what);
  return false;
}

}  // namespace

TweenSystem* Tween::system() const { return TweenSystem::bySerial(system_); }

// Looks the slot up afresh on each call, since the tween may have ended in a callback since the
// last one.
TweenRecord* Tween::record() const {
  TweenSystem* s = system();
  return s ? s->lookup(index_, generation_) : nullptr;
}

bool Tween::isActive() const { return record() != nullptr; }

bool Tween::isPlaying() const {
  const TweenRecord* r = record();
  return r && !r->paused;
}

float Tween::duration() const {
  const TweenRecord* r = record();
  return r ? r->duration : 0.0f;
}

float Tween::delayTime() const {
  const TweenRecord* r = record();
  return r ? r->delay : 0.0f;
}

float Tween::elapsed() const {
  const TweenRecord* r = record();
  return r ? static_cast<float>(r->position) : 0.0f;
}

int Tween::loopCount() const {
  const TweenRecord* r = record();
  return r ? r->loops : 0;
}

EntityId Tween::targetId() const {
  const TweenRecord* r = record();
  return r ? r->target : EntityId{};
}

Tween Tween::ease(Ease e) {
  if (TweenRecord* r = record()) r->ease = e;
  return *this;
}

Tween Tween::delay(float seconds) {
  TweenRecord* r = record();
  if (!r || !timingOpen(*r, "delay")) return *this;
  if (!std::isfinite(seconds) || seconds < 0) {
    log::error("Tween delay must be a finite number of seconds >= 0, not {}", seconds);
    return *this;
  }
  // The set delay stays for the timeline length, and delayLeft is the copy that counts down.
  r->delay = seconds;
  r->delayLeft = seconds;
  return *this;
}

Tween Tween::loops(int count, LoopType type) {
  TweenRecord* r = record();
  if (!r || !timingOpen(*r, "loops")) return *this;
  // Keeps loops at -1 or at least 1: -5 becomes -1 and 0 becomes 1, so loops - 1 is a valid last
  // pass for a finite tween.
  r->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
  r->loopType = type;
  return *this;
}

Tween Tween::realTime(bool on) {
  if (TweenRecord* r = record()) r->realTime = on;
  return *this;
}

Tween Tween::relative(bool on) {
  TweenRecord* r = record();
  // Capturing turns end into an absolute value, so the flag would come too late afterwards.
  if (r && !r->captured) r->relative = on;
  return *this;
}

Tween Tween::from() {
  TweenRecord* r = record();
  if (r && r->kind == TweenKind::Value && !r->captured) r->fromEnd = true;
  return *this;
}

namespace {
Tween setFrom(Tween t, TweenRecord* r, TweenValueType type, const glm::vec4& value) {
  if (!r || r->kind != TweenKind::Value || r->captured) return t;
  // A transform tween on one axis still holds a Vec3, so it takes from(glm::vec3) and refuses
  // from(float).
  if (r->valueType != type) {
    log::error("Tween from-value of the wrong type: the tween changes a value of another kind");
    return t;
  }
  r->fromValue = value;
  r->hasFromValue = true;
  return t;
}
}  // namespace

Tween Tween::from(float start) { return setFrom(*this, record(), TweenValueType::Float, glm::vec4(start, 0, 0, 0)); }
Tween Tween::from(const glm::vec2& start) {
  return setFrom(*this, record(), TweenValueType::Vec2, glm::vec4(start, 0, 0));
}
Tween Tween::from(const glm::vec3& start) {
  return setFrom(*this, record(), TweenValueType::Vec3, glm::vec4(start, 0));
}
Tween Tween::from(const glm::vec4& start) { return setFrom(*this, record(), TweenValueType::Vec4, start); }
Tween Tween::from(const glm::quat& start) {
  return setFrom(*this, record(), TweenValueType::Quat, glm::vec4(start.x, start.y, start.z, start.w));
}

Tween Tween::snapping(bool on) {
  if (TweenRecord* r = record()) r->snapping = on;
  return *this;
}

Tween Tween::target(EntityId id) {
  if (TweenRecord* r = record()) {
    // The transform pointer is good only as long as its own object lives, so the entity checked
    // for life must stay that object.
    if (r->transform)
      log::warn("A transform tween stays linked to its own object");
    else
      r->target = id;
  }
  return *this;
}

Tween Tween::onStart(std::function<void()> fn) {
  if (TweenRecord* r = record()) r->onStart = std::move(fn);
  return *this;
}

Tween Tween::onUpdate(std::function<void()> fn) {
  if (TweenRecord* r = record()) r->onUpdate = std::move(fn);
  return *this;
}

Tween Tween::onStepComplete(std::function<void()> fn) {
  if (TweenRecord* r = record()) r->onStepComplete = std::move(fn);
  return *this;
}

Tween Tween::onComplete(std::function<void()> fn) {
  if (TweenRecord* r = record()) r->onComplete = std::move(fn);
  return *this;
}

Tween Tween::pause() {
  TweenRecord* r = record();
  if (r && controllable(*r, "pause")) r->paused = true;
  return *this;
}

Tween Tween::play() {
  TweenRecord* r = record();
  if (r && controllable(*r, "play")) r->paused = false;
  return *this;
}

void Tween::complete() {
  TweenRecord* r = record();
  if (r && controllable(*r, "complete")) system()->completeNow(index_);
}

void Tween::kill(bool complete) {
  TweenRecord* r = record();
  if (!r || !controllable(*r, "kill")) return;
  TweenSystem* s = system();
  if (complete) {
    s->completeNow(index_);
  } else {
    s->end(index_);
  }
}

}  // namespace lh
