/*
 * Turns an animator's parameters and the passing of time into poses on a model's parts. Each
 * advance compares the state parameter with the state the clip was picked for, selects a clip if
 * they differ, moves the clip time, fires the events passed and then writes the pose. Parts are
 * looked up by path once and kept together with their rest pose; bindings tie the tracks of the
 * current clip to those parts. Event handlers may change or destroy the animator, so its condition
 * is tested again after they run.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace lh {

LH_DEFINE_COMPONENT(Animator)

void Animator::describe(FieldTable<Animator>& f) {
  f.field("clips", &Animator::clips).names("clips")
      .field("states", &Animator::states)
      .field("crossFade", &Animator::crossFade)
      .field("speed", &Animator::speed);
}

void Animator::setInteger(const std::string& name, int value) {
  for (auto& [n, v] : ints_)
    if (n == name) {
      v = value;
      return;
    }
  ints_.emplace_back(name, value);
}

int Animator::getInteger(const std::string& name, int otherwise) const {
  for (const auto& [n, v] : ints_)
    if (n == name) return v;
  return otherwise;
}

void Animator::setFloat(const std::string& name, float value) {
  for (auto& [n, v] : floats_)
    if (n == name) {
      v = value;
      return;
    }
  floats_.emplace_back(name, value);
}

float Animator::getFloat(const std::string& name, float otherwise) const {
  for (const auto& [n, v] : floats_)
    if (n == name) return v;
  return otherwise;
}

float Animator::playbackRate() const {
  // Negative factors count as 0, so playback can stop but not run backwards. A speed of 2 with a
  // parameter of 1.5 gives a rate of 3.
  float rate = std::max(0.0f, speed);
  if (clip_ && !clip_->speedParameter.empty()) rate *= std::max(0.0f, getFloat(clip_->speedParameter, 1.0f));
  return rate;
}

void Animator::onEnable() {
  // Each life starts from the rest pose with fresh parameters.
  ints_.clear();
  floats_.clear();
  for (Part& p : parts_)
    if (GameObject* g = p.object.get()) {
      g->transform().setLocalPosition(p.restPosition);
      g->transform().setLocalRotation(p.restRotation);
      g->transform().setLocalScale(p.restScale);
    }
  clip_ = nullptr;
  // With no clip and -1 here, the default state 0 counts as a change, so the next advance selects
  // its clip.
  clipState_ = -1;
  time_ = 0;
  fade_ = 0;
  world().system<AnimationSystem>().animators.add(this, slot_);
}

void Animator::awake() { prepare(); }

// A second run adds no parts, because partFor returns the entry it already has for a path.
void Animator::prepare() {
  ints_.reserve(kParameters);
  floats_.reserve(kParameters);
  if (!clips) return;
  size_t tracks = 0;
  for (const AnimatorState& st : states)
    if (const AnimationClip* c = clips->find(st.clip)) {
      // The largest track count is enough, not the sum, since one clip is bound at a time.
      tracks = std::max(tracks, c->tracks.size());
      for (const AnimationTrack& t : c->tracks) partFor(t.path);
    }
  bindings_.reserve(tracks);
  pose_.reserve(parts_.size());
}

void Animator::onDisable() { world().system<AnimationSystem>().animators.remove(slot_); }

// Returns an index because parts_ may grow and move its elements. A path that leads nowhere is
// stored too, with no object, so its warning appears once and the pose code skips it.
size_t Animator::partFor(const std::string& path) {
  for (size_t i = 0; i < parts_.size(); ++i)
    if (parts_[i].path == path) return i;
  Part p;
  p.path = path;
  Transform* t = path.empty() ? &transform() : transform().find(path);
  if (t) {
    p.object = &t->gameObject();
    // The rest pose is whatever the part holds at this first look-up, so it has to happen before a
    // clip moves the part.
    p.restPosition = t->localPosition();
    p.restRotation = t->localRotation();
    p.restScale = t->localScale();
  } else {
    log::warn("animator on \"{}\": no part \"{}\" to animate", gameObject().name(), path);
  }
  parts_.push_back(p);
  return parts_.size() - 1;
}

void Animator::selectClip() {
  const int s = state();
  // Noted before the search, so a state without a clip is not searched for and warned about every
  // frame.
  clipState_ = s;
  const AnimationClip* next = nullptr;
  if (clips)
    for (const AnimatorState& st : states)
      if (st.state == s) {
        next = clips->find(st.clip);
        if (!next) log::warn("animator on \"{}\": no clip \"{}\" for state {}", gameObject().name(), st.clip, s);
        break;
      }
  // Two states that share a clip do not restart it when one changes to the other.
  if (next == clip_) return;
  // Ease in from wherever the parts are now.
  const bool fromAClip = clip_ != nullptr;
  for (Part& p : parts_)
    if (GameObject* g = p.object.get()) {
      p.fromPosition = g->transform().localPosition();
      p.fromRotation = g->transform().localRotation();
      p.fromScale = g->transform().localScale();
    }
  clip_ = next;
  time_ = 0;
  eventsAtStart_ = true;
  bindings_.clear();
  if (clip_)
    for (const AnimationTrack& t : clip_->tracks) bindings_.push_back({&t, partFor(t.path)});
  // Only a change from one clip to another fades; the first clip after enabling, or after a new
  // clip set, shows at full weight at once.
  fadeLength_ = fromAClip ? std::max(0.0f, crossFade) : 0.0f;
  fade_ = fadeLength_;
}

void Animator::restart() {
  time_ = 0;
  eventsAtStart_ = true;
}

// Events after `from` and up to `to` fire; the lower end is left out because the step before
// covered it. At the clip's start it is included. In a looping clip of 0.6 s, a step from 0.5 to
// 0.7 covers 0.5 to 0.6, then 0 to 0.1 with events at 0 included.
void Animator::fireEvents(float from, float to, const AnimationClip* clip) {
  if (clip->events.empty()) return;
  Ref<Animator> self(this);
  auto range = [&](float lo, float hi, bool includeLo) {
    for (const AnimationEvent& e : clip->events) {
      if (e.time > hi) break;
      if (includeLo ? e.time < lo : e.time <= lo) continue;
      AnimationEvents::dispatch(gameObject(), e.name);
      // A handler may have changed the state, or switched the animator off.
      if (!self || !isActiveAndEnabled() || clip_ != clip || state() != clipState_) return false;
    }
    return true;
  };
  float t = from;
  float remain = to - from;
  bool first = eventsAtStart_;
  eventsAtStart_ = false;
  for (int wraps = 0; wraps < 64; ++wraps) {  // bounded: a runaway step cannot hang the frame
    const float end = t + remain;
    if (!clip->loop || end < clip->length) {
      range(t, std::min(end, clip->length), first);
      return;
    }
    if (!range(t, clip->length, first)) return;
    remain = end - clip->length;
    t = 0;
    first = true;
  }
}

void Animator::advance(float dt) {
  if (clips != boundSet_) {
    // Holding the set keeps alive the clip that clip_ and the bindings point into, even if `clips`
    // is reassigned during playback.
    boundSet_ = clips;
    clip_ = nullptr;
    clipState_ = -1;
  }
  if (state() != clipState_) selectClip();
  const AnimationClip* clip = clip_;
  if (!clip || dt < 0) return;
  const float from = time_;
  const float to = from + dt * playbackRate();
  // The time is stored before events fire, so a handler that calls restart keeps its 0.
  if (clip->loop) {
    time_ = std::fmod(to, clip->length);
  } else {
    time_ = std::min(to, clip->length);
  }
  Ref<Animator> self(this);
  fireEvents(from, clip->loop ? to : time_, clip);
  if (!self || !isActiveAndEnabled() || clip_ != clip) return;
  // The fade runs on plain dt, not on the playback rate, so a slow clip does not stretch it.
  fade_ = std::max(0.0f, fade_ - dt);
  applyPose();
}

void Animator::applyPose() {
  pose_.resize(parts_.size());
  for (size_t i = 0; i < parts_.size(); ++i)
    pose_[i] = {parts_[i].restPosition, parts_[i].restScale, parts_[i].restRotation, false};
  for (const Binding& b : bindings_) {
    Pose& p = pose_[b.part];
    p.driven = true;
    switch (b.track->property) {
      case TrackProperty::Position: p.position = b.track->sampleVector(time_); break;
      case TrackProperty::Rotation: p.rotation = b.track->sampleRotation(time_); break;
      case TrackProperty::Scale: p.scale = b.track->sampleVector(time_); break;
    }
  }
  const bool fading = fade_ > 0 && fadeLength_ > 0;
  // The weight of the new pose: with a fade of 0.12 s and 0.03 s left it is 1 - 0.25 = 0.75.
  const float w = fading ? 1 - fade_ / fadeLength_ : 1;
  for (size_t i = 0; i < parts_.size(); ++i) {
    const Part& part = parts_[i];
    const Pose& p = pose_[i];
    // Outside a fade, a part without a track is not written, which leaves it free for other code
    // to move.
    if (!p.driven && !fading) continue;
    GameObject* g = part.object.get();
    if (!g) continue;
    Transform& t = g->transform();
    if (fading) {
      t.setLocalPosition(glm::mix(part.fromPosition, p.position, w));
      t.setLocalRotation(glm::slerp(part.fromRotation, p.rotation, w));
      t.setLocalScale(glm::mix(part.fromScale, p.scale, w));
    } else {
      t.setLocalPosition(p.position);
      t.setLocalRotation(p.rotation);
      t.setLocalScale(p.scale);
    }
  }
}

}  // namespace lh
