/*
 * Reads a sound recipe from JSON and checks it on the way. fromJson() fills a local recipe field
 * by field and stops at the first problem, naming the place in `error`; keys that are absent keep
 * the struct's defaults. Only a recipe that passes every check is moved into `out`, so a failed
 * read leaves the caller's object as it was. duration() gives a layer's total time, which bounds
 * its length here and sizes the buffer when it is rendered.
 */
#include "engine/audio/SynthRecipe.h"

#include <algorithm>

namespace lh {

float SynthLayer::duration() const {
  // With the default envelope this is 0.004 + 0 + 0.15 = 0.154 s held, and the release brings it
  // to 0.184 s.
  const float held = length > 0 ? length : attack + hold + decay;
  return delay + held + release;
}

bool SynthRecipe::fromJson(const nlohmann::json& j, SynthRecipe* out, std::string* error) {
  auto fail = [&](const std::string& where, const std::string& what) {
    if (error) *error = where + ": " + what;
    return false;
  };
  if (!j.is_object()) return fail("recipe", "expected an object");
  SynthRecipe r;
  if (j.contains("name")) {
    if (!j["name"].is_string()) return fail("name", "expected a string");
    r.name = j["name"].get<std::string>();
  }
  for (auto [key, field] : {std::pair{"peak", &r.peak}, std::pair{"echo", &r.echo}, std::pair{"echoDelay", &r.echoDelay}}) {
    if (!j.contains(key)) continue;
    if (!j[key].is_number()) return fail(key, "expected a number");
    *field = j[key].get<float>();
  }
  if (r.peak <= 0 || r.peak > 1) return fail("peak", "expected a level above 0 and at most 1");
  // An echo out of range is pulled into it, whereas a bad peak is refused above.
  r.echo = std::clamp(r.echo, 0.0f, 0.8f);
  if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty())
    return fail("layers", "a recipe needs a list of layers");
  const auto& layers = j["layers"];
  for (size_t i = 0; i < layers.size(); ++i) {
    const std::string where = "layers[" + std::to_string(i) + "]";
    const auto& l = layers[i];
    if (!l.is_object()) return fail(where, "expected a layer object");
    SynthLayer s;
    if (l.contains("wave")) {
      auto w = l["wave"].is_string() ? enumFromName<Waveform>(l["wave"].get<std::string>()) : std::nullopt;
      if (!w) {
        // Content writes wave names in lower case too.
        std::string name = l["wave"].is_string() ? l["wave"].get<std::string>() : "";
        // Only the first letter is raised, so "noise" is tried again as "Noise".
        if (!name.empty()) name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
        w = enumFromName<Waveform>(name);
      }
      if (!w) return fail(where + ".wave", "expected sine, square, triangle, saw or noise");
      s.wave = *w;
    }
    const std::pair<const char*, float*> numbers[] = {
        {"frequency", &s.frequency}, {"frequencyEnd", &s.frequencyEnd}, {"duty", &s.duty},
        {"amplitude", &s.amplitude}, {"delay", &s.delay},               {"attack", &s.attack},
        {"hold", &s.hold},           {"decay", &s.decay},               {"sustain", &s.sustain},
        {"length", &s.length},       {"release", &s.release},           {"vibratoRate", &s.vibratoRate},
        {"vibratoDepth", &s.vibratoDepth}, {"lowpass", &s.lowpass},     {"highpass", &s.highpass}};
    for (auto [key, field] : numbers) {
      if (!l.contains(key)) continue;
      if (!l[key].is_number()) return fail(where + "." + key, "expected a number");
      *field = l[key].get<float>();
      // Zero has to pass, because it means "off" or "not set" for several of these fields.
      if (*field < 0) return fail(where + "." + key, "must not be negative");
    }
    // The delay counts too: a delay of 15 with a length of 5 and the default release comes to
    // 20.03 s and is refused.
    if (s.duration() > 20) return fail(where, "a layer longer than 20 seconds is not a short sound");
    r.layers.push_back(s);
  }
  *out = std::move(r);
  return true;
}

}  // namespace lh
