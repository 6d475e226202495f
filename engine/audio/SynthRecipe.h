#pragma once
// SynthRecipe: how to make a short sound from scratch: layers of oscillators or noise,
// each with its own pitch sweep, envelope and filter, mixed and brought to a set peak
// level. As content writes it:
//
//   { "name": "shot", "peak": 0.5, "layers": [
//       { "wave": "noise", "attack": 0.001, "decay": 0.09, "lowpass": 3500 },
//       { "wave": "square", "frequency": 900, "frequencyEnd": 180, "decay": 0.12, "amplitude": 0.6 } ] }

#include "engine/core/EnumNames.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace lh {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };
LH_ENUM_NAMES(Waveform, Sine, Square, Triangle, Saw, Noise)

struct SynthLayer {
  Waveform wave = Waveform::Sine;
  float frequency = 440;     // Hz at the start
  float frequencyEnd = 0;    // Hz at the end of the note; 0 = no sweep (sweeps are exponential)
  float duty = 0.5f;         // square: share of the period spent high, 0.05..0.95
  float amplitude = 1;       // share in the mix, >= 0
  float delay = 0;           // seconds before the layer starts
  float attack = 0.004f;     // seconds to full level
  float hold = 0;            // seconds at full level
  float decay = 0.15f;       // seconds from full level down to sustain
  float sustain = 0;         // level 0..1 held until release
  float length = 0;          // seconds the note is held (attack+hold+decay when 0)
  float release = 0.03f;     // seconds to silence after the note
  float vibratoRate = 0;     // Hz
  float vibratoDepth = 0;    // semitones
  float lowpass = 0;         // Hz cut-off, 0 = open
  float highpass = 0;        // Hz cut-off, 0 = open
  float duration() const;    // seconds from the clip's start to the layer's silence
};

struct SynthRecipe {
  std::string name;
  float peak = 0.5f;         // loudest sample of the result, 0..1
  float echo = 0;            // 0..0.8: level of one echo
  float echoDelay = 0.12f;   // seconds
  std::vector<SynthLayer> layers;

  // Reads a recipe; false with `error` ("layers[1].wave: ...") when malformed.
  static bool fromJson(const nlohmann::json& j, SynthRecipe* out, std::string* error);
};

}  // namespace lh
