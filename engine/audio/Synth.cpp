/*
 * Turns a recipe into samples. render() has renderLayer() add each layer into one shared buffer,
 * then applies the echo, scales the mix to the recipe's peak and fades the last few milliseconds.
 * That order matters: the echo changes the peak, so scaling has to follow it. Within a layer each
 * sample passes through the oscillator, the lowpass, the highpass and the envelope, in that order.
 */
#include "engine/audio/Synth.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace lh {

namespace {

// Softens the jump of square and saw waves at their edges (polyBLEP), which keeps the
// sound from buzzing with aliases at high pitches.
float blep(float t, float dt) {
  // t is the phase, 0 to 1, and dt the phase step per sample. The result climbs from 0 to 1 just
  // before the edge and from -1 to 0 just after it, so a rising jump from -1 to 1 meets at 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// Level at t seconds after the layer's own start, with the delay left out. With a sustain of 0,
// halfway through the decay gives 0.5 * 0.5 = 0.25.
float envelope(const SynthLayer& l, float t) {
  const float natural = l.attack + l.hold + l.decay;
  const float held = l.length > 0 ? l.length : natural;
  auto levelAt = [&](float x) {
    if (x < l.attack) return l.attack > 0 ? x / l.attack : 1.0f;
    x -= l.attack;
    if (x < l.hold) return 1.0f;
    x -= l.hold;
    if (x < l.decay) {
      const float k = x / l.decay;
      return l.sustain + (1 - l.sustain) * (1 - k) * (1 - k);  // falls fast, then eases
    }
    return l.sustain;
  };
  if (t < held) return levelAt(t);
  const float r = t - held;
  if (r >= l.release || l.release <= 0) return 0;
  // The release starts from the level reached when the note ends, so a `length` that cuts the
  // attack or decay short causes no jump.
  return levelAt(held) * (1 - r / l.release);
}

}  // namespace

void Synth::renderLayer(const SynthLayer& l, int sr, uint32_t seed, std::vector<float>& out) {
  const size_t start = size_t(l.delay * float(sr));
  const size_t count = size_t((l.duration() - l.delay) * float(sr));
  if (out.size() < start + count) out.resize(start + count, 0);
  const float held = std::max(1e-4f, l.length > 0 ? l.length : l.attack + l.hold + l.decay);
  const float f0 = std::max(1.0f, l.frequency);
  const float f1 = l.frequencyEnd > 0 ? l.frequencyEnd : f0;
  // One-pole smoothing factors. A lowpass factor of 1 lets the signal through unchanged, and a
  // highpass factor of 0 skips that filter.
  const float lpA = l.lowpass > 0 ? 1 - std::exp(-glm::two_pi<float>() * l.lowpass / float(sr)) : 1.0f;
  const float hpA = l.highpass > 0 ? 1 - std::exp(-glm::two_pi<float>() * l.highpass / float(sr)) : 0.0f;
  const float duty = std::clamp(l.duty, 0.05f, 0.95f);
  float phase = 0, lp = 0, hpLow = 0;
  uint32_t noise = seed ? seed : 0x12345678u;
  // The sweep is exponential: one multiplication per sample while the note is held.
  const size_t heldSamples = size_t(held * float(sr));
  // Going from 800 to 400 Hz over 4410 samples multiplies by 0.5^(1/4410), about 0.99984, each
  // time. Once the note ends the pitch stays put through the release.
  const double ratio = heldSamples ? std::pow(double(f1) / double(f0), 1.0 / double(heldSamples)) : 1.0;
  double sweep = f0;
  // Vibrato: a sine kept by rotating a unit vector each sample (no sin() per sample); its
  // few semitones at most are close enough to linear in frequency.
  const bool vibrato = l.vibratoDepth > 0 && l.vibratoRate > 0;
  // Semitones to a frequency share: a depth of 3 gives 2^(3/12) - 1, about 0.19.
  const float vibAmount = std::exp2(l.vibratoDepth / 12.0f) - 1.0f;
  const float vibStep = glm::two_pi<float>() * l.vibratoRate / float(sr);
  const float vc = std::cos(vibStep), vs = std::sin(vibStep);
  float vibSin = 0, vibCos = 1;
  for (size_t i = 0; i < count; ++i) {
    const float t = float(i) / float(sr);
    float f = float(sweep);
    if (i < heldSamples) sweep *= ratio;
    if (vibrato) {
      f *= 1.0f + vibAmount * vibSin;
      const float ns = vibSin * vc + vibCos * vs;
      vibCos = vibCos * vc - vibSin * vs;
      vibSin = ns;
    }
    // Capped at half a period per sample, so the phase passes 1 at most once per step and one
    // subtraction wraps it.
    const float dt = std::min(0.5f, f / float(sr));
    float v = 0;
    switch (l.wave) {
      case Waveform::Sine: v = std::sin(glm::two_pi<float>() * phase); break;
      case Waveform::Square: {
        v = phase < duty ? 1.0f : -1.0f;
        v += blep(phase, dt);
        // Shifts the phase so that the falling edge at `duty` lands on 0, where blep() expects an
        // edge.
        v -= blep(std::fmod(phase + 1 - duty, 1.0f), dt);
        break;
      }
      case Waveform::Triangle: v = 4 * std::abs(phase - 0.5f) - 1; break;
      case Waveform::Saw: v = 2 * phase - 1 - blep(phase, dt); break;
      case Waveform::Noise:
        noise = noise * 1664525u + 1013904223u;
        v = float(int32_t(noise)) / 2147483648.0f;
        break;
    }
    phase += dt;
    if (phase >= 1) phase -= 1;
    lp += lpA * (v - lp);
    v = lp;
    if (hpA > 0) {
      hpLow += hpA * (v - hpLow);
      v -= hpLow;
    }
    out[start + i] += v * envelope(l, t) * l.amplitude;
  }
}

std::shared_ptr<AudioClip> Synth::render(const SynthRecipe& recipe, int sr) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = recipe.name;
  clip->sampleRate = sr;
  std::vector<float>& s = clip->samples;
  uint32_t seed = 0x9E3779B9u;
  for (const SynthLayer& l : recipe.layers) {
    renderLayer(l, sr, seed, s);
    // Gives the next layer another seed, so that two noise layers do not repeat the same samples.
    seed = seed * 747796405u + 2891336453u;
  }
  if (recipe.echo > 0 && !s.empty()) {
    const size_t d = size_t(std::max(0.01f, recipe.echoDelay) * float(sr));
    const size_t n = s.size();
    s.resize(n + d, 0);
    for (size_t i = 0; i < n; ++i) s[i + d] += s[i] * recipe.echo;
  }
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::abs(v));
  if (peak > 0) {
    // A mix peaking at 1.6 with a recipe peak of 0.4 is multiplied by 0.25. A silent mix is
    // skipped, as it would divide by zero.
    const float k = std::clamp(recipe.peak, 0.0f, 1.0f) / peak;
    for (float& v : s) v *= k;
  }
  // A few milliseconds of fade so a cut-off tail never clicks.
  const size_t fade = std::min(s.size(), size_t(sr / 200));
  // Counts back from the end, so the last sample becomes exactly 0.
  for (size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= float(i) / float(fade);
  return clip;
}

}  // namespace lh
