#pragma once
// Animator: plays a model's clips on its rigid parts. It holds integer and float
// parameters; the integer "state" picks the clip through the state table (state 0 ->
// "idle", 1 -> "run", ...). A clip whose speed follows a parameter plays faster or slower
// with it ("attackSpeed" for attacks, "moveSpeed" for running; a missing parameter counts
// as 1). Changing the state starts the new clip from its beginning, eased in from the
// pose the parts had over crossFade seconds. Events in the clip call named operations
// (see AnimationEvents) as playback passes their times, once per pass.
//
//   { "type": "Animator", "clips": "Anim_Soldier",
//     "states": [ { "state": 0, "clip": "idle" }, { "state": 2, "clip": "attack" } ] }

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lh {

struct AnimatorState {
  int state = 0;
  std::string clip;
  static void describe(FieldTable<AnimatorState>& f) {
    f.field("state", &AnimatorState::state).field("clip", &AnimatorState::clip);
  }
};

class Animator : public Component {
  LH_COMPONENT(Animator, Component)
 public:
  std::shared_ptr<const ClipSet> clips;
  std::vector<AnimatorState> states;
  float crossFade = 0.12f;  // seconds, >= 0
  float speed = 1;          // overall playback speed, >= 0

  static void describe(FieldTable<Animator>& f);

  void setInteger(const std::string& name, int value);
  int getInteger(const std::string& name, int otherwise = 0) const;
  void setFloat(const std::string& name, float value);
  float getFloat(const std::string& name, float otherwise = 0) const;
  // Shorthands for the "state" parameter.
  void setState(int state) { setInteger("state", state); }
  int state() const { return getInteger("state"); }

  const AnimationClip* currentClip() const { return clip_; }
  float clipTime() const { return time_; }  // seconds into the current clip
  // Once clips: true after the last frame; looping clips never finish.
  bool finished() const { return clip_ && !clip_->loop && time_ >= clip_->length; }
  // The playback rate right now: speed times the clip's speed parameter.
  float playbackRate() const;
  // Restarts the current clip from its beginning.
  void restart();

  // Moves playback on by `dt` seconds (the animation system calls it each frame).
  void advance(float dt);

  void onEnable() override;
  void onDisable() override;
  // On waking, or earlier for a copy made ahead of need, it finds the parts that its states'
  // clips move, so that no clip change in play allocates.
  void awake() override;
  void prepare() override;

 private:
  struct Binding {
    const AnimationTrack* track;
    size_t part;  // index into parts_
  };
  struct Part {
    std::string path;
    Ref<GameObject> object;
    glm::vec3 restPosition{0}, restScale{1};
    glm::quat restRotation{1, 0, 0, 0};
    glm::vec3 fromPosition{0}, fromScale{1};  // pose when the last clip change happened
    glm::quat fromRotation{1, 0, 0, 0};
  };
  void selectClip();
  size_t partFor(const std::string& path);
  void applyPose();
  void fireEvents(float from, float to, const AnimationClip* clip);

  static constexpr size_t kParameters = 4;  // of each kind, room made ahead (more may come)
  std::vector<std::pair<std::string, int>> ints_;
  std::vector<std::pair<std::string, float>> floats_;
  const AnimationClip* clip_ = nullptr;
  std::shared_ptr<const ClipSet> boundSet_;
  int clipState_ = -1;  // state the current clip was picked for
  float time_ = 0;
  float fade_ = 0;      // seconds of cross-fade left
  float fadeLength_ = 0;
  bool eventsAtStart_ = true;  // events at time 0 of the clip have yet to fire
  std::vector<Part> parts_;
  std::vector<Binding> bindings_;
  struct Pose {
    glm::vec3 position, scale;
    glm::quat rotation;
    bool driven;  // a track of the current clip moves it
  };
  std::vector<Pose> pose_;  // scratch, one per part
  int slot_ = -1;
};

}  // namespace lh
