/*
 * Builds the table of named sound recipes and looks sounds up in it. Small helpers each set a few
 * fields of a layer and return it by value, so they nest: tone() makes a layer, filtered() and
 * at() adjust it, and recipe() gathers layers under a name and a peak level. all() puts the whole
 * table together on each call, and both public methods walk a fresh copy, so there is no shared
 * state. Nothing is rendered here; the recipes only describe the sound.
 */
#include "engine/audio/SoundPresets.h"

namespace lh {

namespace {

// The fields not set here keep their SynthLayer defaults, such as a 4 ms attack, a sustain of 0
// and a 30 ms release. An fEnd of 0 means no pitch sweep. Noise layers pass 0 for the frequency,
// since the noise waveform does not depend on it.
SynthLayer tone(Waveform w, float f, float decay, float amp = 1, float fEnd = 0) {
  SynthLayer l;
  l.wave = w;
  l.frequency = f;
  l.frequencyEnd = fEnd;
  l.decay = decay;
  l.amplitude = amp;
  return l;
}

// Starts the layer `delay` seconds into the sound. It replaces an earlier delay instead of adding
// to it.
SynthLayer at(SynthLayer l, float delay) {
  l.delay = delay;
  return l;
}

// Cut-offs are in Hz, and 0 leaves that filter off. Giving both keeps the band between them, as
// "whoosh" does with 300 to 1800.
SynthLayer filtered(SynthLayer l, float lowpass, float highpass = 0) {
  l.lowpass = lowpass;
  l.highpass = highpass;
  return l;
}

// Layer amplitudes only count relative to each other, because rendering scales the finished mix to
// `peak`. That is why a layer may have an amplitude above 1, as the sine in "blast" does with 1.2.
SynthRecipe recipe(const char* name, float peak, std::vector<SynthLayer> layers, float echo = 0) {
  SynthRecipe r;
  r.name = name;
  r.peak = peak;
  r.layers = std::move(layers);
  r.echo = echo;
  return r;
}

// The names are the keys find() compares against, and the first match wins, so each must be
// unique. The order here is also the order names() reports.
std::vector<SynthRecipe> all() {
  std::vector<SynthRecipe> v;
  // Interface.
  v.push_back(recipe("click", 0.35f, {filtered(tone(Waveform::Square, 1800, 0.025f, 0.6f, 900), 6000), tone(Waveform::Sine, 900, 0.04f, 0.8f)}));
  v.push_back(recipe("tap", 0.3f, {tone(Waveform::Sine, 660, 0.05f, 1, 520), filtered(tone(Waveform::Noise, 0, 0.012f, 0.3f), 5000)}));
  v.push_back(recipe("back", 0.3f, {tone(Waveform::Triangle, 520, 0.07f, 1, 330)}));
  v.push_back(recipe("error", 0.35f, {filtered(tone(Waveform::Square, 180, 0.12f, 1), 1500), at(filtered(tone(Waveform::Square, 150, 0.16f, 1), 1500), 0.11f)}));
  v.push_back(recipe("chime", 0.35f, {tone(Waveform::Sine, 1046.5f, 0.5f), at(tone(Waveform::Sine, 1568, 0.6f, 0.7f), 0.08f), tone(Waveform::Triangle, 2093, 0.2f, 0.2f)}, 0.25f));
  // The second note starts at 0.06 s, just as the first, with 0.004 s of attack and 0.06 s of
  // decay, dies away.
  v.push_back(recipe("coin", 0.35f, {tone(Waveform::Square, 987.8f, 0.06f, 0.5f), at(tone(Waveform::Square, 1318.5f, 0.25f, 0.5f), 0.06f)}));
  v.push_back(recipe("buy", 0.35f, {tone(Waveform::Triangle, 523.3f, 0.08f), at(tone(Waveform::Triangle, 659.3f, 0.08f), 0.07f), at(tone(Waveform::Triangle, 784, 0.25f), 0.14f)}));
  v.push_back(recipe("upgrade", 0.4f, {tone(Waveform::Saw, 330, 0.5f, 0.35f, 990), filtered(tone(Waveform::Square, 660, 0.45f, 0.3f, 1320), 4000), at(tone(Waveform::Sine, 1320, 0.5f, 0.6f), 0.3f)}, 0.2f));
  v.push_back(recipe("win", 0.4f, {tone(Waveform::Triangle, 523.3f, 0.15f), at(tone(Waveform::Triangle, 659.3f, 0.15f), 0.15f),
                                    at(tone(Waveform::Triangle, 784, 0.15f), 0.3f), at(tone(Waveform::Triangle, 1046.5f, 0.7f), 0.45f),
                                    at(tone(Waveform::Sine, 1568, 0.7f, 0.4f), 0.45f)}, 0.2f));
  // Each note is lower than the one before, and the last also sags from 261.6 to 240 Hz while it
  // fades. It ends after 0.8 + 0.004 + 0.8 + 0.03 = 1.634 s.
  v.push_back(recipe("lose", 0.4f, {tone(Waveform::Triangle, 392, 0.25f), at(tone(Waveform::Triangle, 349.2f, 0.25f), 0.25f),
                                     at(tone(Waveform::Triangle, 311.1f, 0.3f), 0.5f), at(tone(Waveform::Triangle, 261.6f, 0.8f, 1, 240), 0.8f)}));
  // Battle.
  v.push_back(recipe("shot", 0.4f, {filtered(tone(Waveform::Noise, 0, 0.07f), 4200), filtered(tone(Waveform::Square, 900, 0.09f, 0.5f, 200), 5000)}));
  v.push_back(recipe("heavyShot", 0.45f, {filtered(tone(Waveform::Noise, 0, 0.16f), 1800), tone(Waveform::Sine, 160, 0.18f, 1, 60)}));
  v.push_back(recipe("laser", 0.35f, {filtered(tone(Waveform::Saw, 1700, 0.16f, 0.8f, 300), 7000), tone(Waveform::Sine, 1200, 0.12f, 0.5f, 400)}));
  // The helpers have no parameters for vibrato, so a lambda, called on the spot, sets those fields
  // on the finished layer.
  v.push_back(recipe("zap", 0.35f, {[] {
                                       SynthLayer l = filtered(tone(Waveform::Saw, 220, 0.25f, 0.8f, 110), 5000);
                                       l.vibratoRate = 38;
                                       l.vibratoDepth = 3;
                                       return l;
                                     }(),
                                     filtered(tone(Waveform::Noise, 0, 0.2f, 0.5f), 9000, 2500)}));
  v.push_back(recipe("blast", 0.5f, {filtered(tone(Waveform::Noise, 0, 0.6f), 900), tone(Waveform::Sine, 110, 0.5f, 1.2f, 35),
                                      filtered(tone(Waveform::Noise, 0, 0.08f, 0.6f), 6000)}));
  v.push_back(recipe("hit", 0.35f, {filtered(tone(Waveform::Noise, 0, 0.05f), 2500), tone(Waveform::Sine, 240, 0.07f, 0.8f, 120)}));
  v.push_back(recipe("punch", 0.4f, {filtered(tone(Waveform::Noise, 0, 0.06f), 1200), tone(Waveform::Sine, 140, 0.1f, 1, 70)}));
  v.push_back(recipe("death", 0.4f, {tone(Waveform::Square, 440, 0.3f, 0.4f, 90), filtered(tone(Waveform::Noise, 0, 0.25f, 0.5f), 1500)}));
  v.push_back(recipe("pop", 0.35f, {tone(Waveform::Sine, 300, 0.06f, 1, 900), filtered(tone(Waveform::Noise, 0, 0.02f, 0.3f), 3000)}));
  v.push_back(recipe("spawn", 0.35f, {tone(Waveform::Triangle, 200, 0.3f, 0.8f, 800), filtered(tone(Waveform::Noise, 0, 0.3f, 0.3f), 3000, 600)}));
  v.push_back(recipe("whoosh", 0.3f, {[] {
                                         SynthLayer l = filtered(tone(Waveform::Noise, 0, 0.3f), 1800, 300);
                                         // The slow attack makes the noise swell before it fades:
                                         // 0.12 s up, then 0.3 s down.
                                         l.attack = 0.12f;
                                         return l;
                                       }()}));
  v.push_back(recipe("place", 0.35f, {tone(Waveform::Sine, 180, 0.12f, 1, 90), filtered(tone(Waveform::Noise, 0, 0.05f, 0.5f), 1500)}));
  v.push_back(recipe("fire", 0.3f, {[] {
                                       SynthLayer l = filtered(tone(Waveform::Noise, 0, 0.5f), 1200, 150);
                                       l.attack = 0.05f;
                                       return l;
                                     }()}));
  return v;
}

}  // namespace

// Matches the exact name, case included, and returns a copy the caller may change freely. Every
// call builds the whole table, so a caller that needs a recipe often does better to keep it.
std::optional<SynthRecipe> SoundPresets::find(const std::string& name) {
  for (SynthRecipe& r : all())
    if (r.name == name) return r;
  return std::nullopt;
}

std::vector<std::string> SoundPresets::names() {
  std::vector<std::string> out;
  for (const SynthRecipe& r : all()) out.push_back(r.name);
  return out;
}

}  // namespace lh
