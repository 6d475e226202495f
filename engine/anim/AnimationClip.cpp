/*
 * Parses animation clips from JSON and samples their tracks at a given time. ClipSet::fromJson
 * hands each entry to AnimationClip::fromJson, which has readKeys fill one track per animated
 * property. Parsing guarantees that a track has at least one key and that key times never go back,
 * and the samplers rely on both without checking. The first error ends the parse with a null
 * result, and each level puts its own place in front of the message, as in
 * "clips[2].tracks[0].position[3]: expected [time, x, y, z]".
 */
#include "engine/anim/AnimationClip.h"

#include "engine/core/Transform.h"

#include <fmt/format.h>

#include <algorithm>

namespace lh {

namespace {

// Index of the last key at or before t, and how far t is towards the next key (0..1).
size_t locate(const std::vector<Keyframe>& keys, float t, bool smooth, float* f) {
  *f = 0;
  // A time at or before the first key, or a track with a single key, holds key 0.
  if (keys.size() < 2 || t <= keys.front().time) return 0;
  // From the last key on, its value holds. Returning here also means that keys[i + 1] exists
  // below.
  if (t >= keys.back().time) return keys.size() - 1;
  // Finds the first key later than t and steps back one. With keys at 0, 0.5 and 1 and t = 0.6, i
  // is 1 and the fraction is 0.2. Where two inner keys share a time the later one wins, which
  // gives a sudden jump.
  const auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const size_t i = size_t(it - keys.begin()) - 1;
  const float span = keys[i + 1].time - keys[i].time;
  float x = span > 0 ? (t - keys[i].time) / span : 1.0f;
  // Eases in and out with zero slope at both keys: 0.25 becomes about 0.156, while 0.5 stays 0.5.
  if (smooth) x = x * x * (3 - 2 * x);
  *f = x;
  return i;
}

// Appends to track.keys and may leave it partly filled on failure, so the caller must drop the
// track then. error must not be null; its text starts with ":" or "[i]" to follow the field name
// directly.
bool readKeys(const nlohmann::json& list, TrackProperty prop, AnimationTrack& track, std::string* error) {
  if (!list.is_array() || list.empty()) {
    *error = ": expected a list of [time, x, y, z] keys";
    return false;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& k = list[i];
    if (!k.is_array() || k.size() != 4 || !k[0].is_number() || !k[1].is_number() || !k[2].is_number() || !k[3].is_number()) {
      *error = fmt::format("[{}]: expected [time, x, y, z]", i);  // joined to the field path
      return false;
    }
    Keyframe key;
    key.time = k[0].get<float>();
    key.value = {k[1].get<float>(), k[2].get<float>(), k[3].get<float>()};
    // Equal times pass, so a track can hold a step; only going back is refused, as the binary
    // search in locate needs sorted keys.
    if (key.time < 0 || (!track.keys.empty() && key.time < track.keys.back().time)) {
      *error = fmt::format("[{}]: key times must start at 0 or later and never go back", i);
      return false;
    }
    // Converted once here, so sampling blends quaternions rather than angles. Keys of other
    // properties keep the default rotation, so only rotation tracks suit sampleRotation.
    if (prop == TrackProperty::Rotation) key.rotation = Transform::fromEuler(key.value);
    track.keys.push_back(key);
  }
  return true;
}

}  // namespace

glm::vec3 AnimationTrack::sampleVector(float t) const {
  float f = 0;
  const size_t i = locate(keys, t, smooth, &f);
  if (f <= 0 || i + 1 >= keys.size()) return keys[i].value;
  return glm::mix(keys[i].value, keys[i + 1].value, f);
}

// slerp takes the shorter arc: two keys 270 degrees apart about one axis turn 90 degrees the other
// way. Larger turns need keys in between.
glm::quat AnimationTrack::sampleRotation(float t) const {
  float f = 0;
  const size_t i = locate(keys, t, smooth, &f);
  if (f <= 0 || i + 1 >= keys.size()) return keys[i].rotation;
  return glm::slerp(keys[i].rotation, keys[i + 1].rotation, f);
}

std::shared_ptr<AnimationClip> AnimationClip::fromJson(const nlohmann::json& j, std::string* error) {
  std::string err;
  // Returns nullptr, which converts to the empty result, so each check can report and leave in one
  // statement. error may be null here.
  auto fail = [&](const std::string& where, const std::string& what) {
    if (error) *error = where.empty() ? what : where + ": " + what;
    return nullptr;
  };
  if (!j.is_object()) return fail("", "expected a clip object");
  auto clip = std::make_shared<AnimationClip>();
  if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
    return fail("name", "a clip needs a name");
  clip->name = j["name"].get<std::string>();
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) return fail("loop", "expected true or false");
    clip->loop = j["loop"].get<bool>();
  }
  if (j.contains("speed")) {
    if (!j["speed"].is_string()) return fail("speed", "expected the name of a float parameter");
    clip->speedParameter = j["speed"].get<std::string>();
  }
  float lastKey = 0;
  if (j.contains("tracks")) {
    const auto& tracks = j["tracks"];
    if (!tracks.is_array()) return fail("tracks", "expected a list");
    for (size_t i = 0; i < tracks.size(); ++i) {
      const std::string where = "tracks[" + std::to_string(i) + "]";
      const auto& t = tracks[i];
      if (!t.is_object()) return fail(where, "expected a track object");
      std::string path;
      if (t.contains("path")) {
        if (!t["path"].is_string()) return fail(where + ".path", "expected a path of part names");
        path = t["path"].get<std::string>();
      }
      bool smooth = true;
      if (t.contains("ease")) {
        if (!t["ease"].is_string() || (t["ease"] != "linear" && t["ease"] != "smooth"))
          return fail(where + ".ease", "expected \"linear\" or \"smooth\"");
        smooth = t["ease"] == "smooth";
      }
      // One JSON track may animate several properties; each becomes its own AnimationTrack with
      // the same path and easing.
      int found = 0;
      for (auto [key, prop] : {std::pair{"position", TrackProperty::Position}, std::pair{"rotation", TrackProperty::Rotation},
                               std::pair{"scale", TrackProperty::Scale}}) {
        if (!t.contains(key)) continue;
        ++found;
        AnimationTrack track;
        track.path = path;
        track.property = prop;
        track.smooth = smooth;
        if (!readKeys(t[key], prop, track, &err)) {
          if (error) *error = where + "." + key + err;
          return nullptr;
        }
        // The last key is the latest, and readKeys has refused empty lists, so back() is valid.
        lastKey = std::max(lastKey, track.keys.back().time);
        clip->tracks.push_back(std::move(track));
      }
      if (!found) return fail(where, "a track needs \"position\", \"rotation\" or \"scale\" keys");
    }
  }
  // The last key sets the length unless "length" replaces it, even with a shorter one. Events can
  // then only extend it: last key 1.0, "length" 0.8 and an event at 1.2 give 1.2.
  clip->length = lastKey;
  if (j.contains("length")) {
    if (!j["length"].is_number() || j["length"].get<float>() <= 0) return fail("length", "expected a number of seconds above 0");
    clip->length = j["length"].get<float>();
  }
  if (j.contains("events")) {
    const auto& events = j["events"];
    if (!events.is_array()) return fail("events", "expected a list");
    for (size_t i = 0; i < events.size(); ++i) {
      const std::string where = "events[" + std::to_string(i) + "]";
      const auto& e = events[i];
      if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("name") || !e["name"].is_string())
        return fail(where, "expected { \"time\": seconds, \"name\": \"Operation\" }");
      AnimationEvent ev{e["time"].get<float>(), e["name"].get<std::string>()};
      if (ev.time < 0) return fail(where + ".time", "must be 0 or later");
      clip->events.push_back(ev);
    }
    // Stable, so events at the same time keep the order they were written in.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    if (!clip->events.empty()) clip->length = std::max(clip->length, clip->events.back().time);
  }
  // Has to come after the events, since an event later than 0 is enough to give a clip its length.
  if (clip->length <= 0) return fail("length", "a clip with no keys after 0 needs a length above 0");
  return clip;
}

// Takes either a bare list or an object with a "clips" list. An empty list gives an empty set, not
// an error.
std::shared_ptr<ClipSet> ClipSet::fromJson(const nlohmann::json& j, std::string* error) {
  const nlohmann::json* list = &j;
  if (j.is_object() && j.contains("clips")) list = &j["clips"];
  if (!list->is_array()) {
    if (error) *error = "clips: expected a list of clips";
    return nullptr;
  }
  auto set = std::make_shared<ClipSet>();
  for (size_t i = 0; i < list->size(); ++i) {
    std::string err;
    auto clip = AnimationClip::fromJson((*list)[i], &err);
    const std::string where = "clips[" + std::to_string(i) + "]";
    if (!clip) {
      if (error) *error = where + "." + err;
      return nullptr;
    }
    // Without this check the assignment below would silently replace the earlier clip.
    if (set->clips.count(clip->name)) {
      if (error) *error = where + ".name: a second clip named \"" + clip->name + "\"";
      return nullptr;
    }
    // std::move is only a cast, so clip->name can still be read for the key; the pointer is taken
    // in the assignment itself.
    set->clips[clip->name] = std::move(clip);
  }
  return set;
}

}  // namespace lh
