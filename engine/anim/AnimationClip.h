#pragma once
// AnimationClip: movement of a model's rigid parts over time. Each track moves one part,
// found by its path of names below the animated object ("Body/ArmR"), in one property
// (position, rotation as Euler degrees, or scale) through keyframes; events name an
// operation to call at a set time ("AttackEvent" when the blow lands). A clip plays once
// and holds its last pose, or loops. Its speed may follow a float parameter of the
// animator ("attackSpeed", "moveSpeed").
//
// As content writes it (each key is [time, x, y, z]):
//   { "name": "attack", "length": 0.6, "loop": false, "speed": "attackSpeed",
//     "tracks": [ { "path": "ArmR", "rotation": [[0, 0, 0, 0], [0.25, -90, 0, 0], [0.6, 0, 0, 0]] } ],
//     "events": [ { "time": 0.25, "name": "AttackEvent" }, { "time": 0.55, "name": "StopAttackEvent" } ] }
// "ease": "linear" on a track moves at an even pace between keys; the default eases in and out.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lh {

enum class TrackProperty { Position, Rotation, Scale };

struct Keyframe {
  float time = 0;       // seconds from the clip's start
  glm::vec3 value{0};   // position (units), rotation (Euler degrees) or scale
  glm::quat rotation{1, 0, 0, 0};  // for rotation tracks, worked out on load
};

struct AnimationTrack {
  std::string path;  // "" = the animated object itself
  TrackProperty property = TrackProperty::Position;
  bool smooth = true;
  std::vector<Keyframe> keys;  // by time, at least one

  glm::vec3 sampleVector(float t) const;
  glm::quat sampleRotation(float t) const;
};

struct AnimationEvent {
  float time = 0;  // seconds
  std::string name;
};

class AnimationClip {
 public:
  std::string name;
  float length = 0;             // seconds, > 0
  bool loop = false;
  std::string speedParameter;   // float parameter that scales playback; "" = none
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // by time

  // Reads a clip; null with `error` ("tracks[1].rotation: ...") when it is malformed.
  static std::shared_ptr<AnimationClip> fromJson(const nlohmann::json& j, std::string* error);
};

// The clips of a model (or shared by several), by name.
struct ClipSet {
  std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
  const AnimationClip* find(const std::string& name) const {
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second.get();
  }
  // From { "clips": [ ... ] } or a bare list; null with `error` on a fault.
  static std::shared_ptr<ClipSet> fromJson(const nlohmann::json& j, std::string* error);
};

}  // namespace lh
