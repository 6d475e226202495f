#include "game/units/MusicComposer.h"

#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace lh {

namespace {

float midiHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

struct Chord {
  int root;   // MIDI note of the root in the bass octave
  bool minor;
};

}  // namespace

std::shared_ptr<AudioClip> MusicComposer::compose(int variant, int sr) {
  const int v = ((variant % 3) + 3) % 3;
  const float bpm = v == 0 ? 112.0f : v == 1 ? 104.0f : 96.0f;
  const int transpose = v == 0 ? 0 : v == 1 ? 2 : -3;
  const float beat = 60.0f / bpm;
  // I V vi IV twice, then a lift (IV V iii vi) and a turn-around that leads back to I.
  const Chord C{36, false}, G{43, false}, Am{45, true}, F{41, false}, Em{40, true};
  const Chord bars[16] = {C, G, Am, F, C, G, Am, F, F, G, Em, Am, F, G, C, G};
  const int barCount = 16;
  const size_t loopSamples = size_t(float(barCount * 4) * beat * float(sr));

  std::vector<float> mix(loopSamples, 0.0f);
  // Songs repeat themselves: each distinct note is rendered once and placed many times.
  std::map<std::vector<float>, std::vector<float>> rendered;
  const uint32_t seed = 0xC0FFEEu + uint32_t(v);
  auto place = [&](const SynthLayer& l, float startSeconds) {
    const std::vector<float> key = {float(l.wave), l.frequency, l.frequencyEnd, l.duty, l.amplitude, l.attack, l.hold,
                                    l.decay, l.sustain, l.length, l.release, l.vibratoRate, l.vibratoDepth, l.lowpass,
                                    l.highpass};
    auto it = rendered.find(key);
    if (it == rendered.end()) {
      it = rendered.emplace(key, std::vector<float>()).first;
      Synth::renderLayer(l, sr, seed, it->second);
    }
    const std::vector<float>& note = it->second;
    const size_t at = size_t(startSeconds * float(sr));
    for (size_t i = 0; i < note.size(); ++i) mix[(at + i) % loopSamples] += note[i];  // tails wrap to the start
  };

  for (int b = 0; b < barCount; ++b) {
    const float bar = float(b * 4) * beat;
    const Chord& ch = bars[b];
    const int root = ch.root + transpose;
    const int third = ch.minor ? 3 : 4;

    // Bass: root on the beat, octave pops on the off-beats.
    const float bassRhythm[][2] = {{0, 0}, {1.5f, 12}, {2, 0}, {3, 7}, {3.5f, 12}};
    for (auto [at, step] : bassRhythm) {
      SynthLayer l;
      l.wave = Waveform::Triangle;
      l.frequency = midiHz(float(root + int(step)));
      l.attack = 0.005f;
      l.decay = beat * 0.45f;
      l.sustain = 0.2f;
      l.length = beat * 0.45f;
      l.release = 0.05f;
      l.amplitude = 0.55f;
      l.lowpass = 1400;
      place(l, bar + at * beat);
    }
    // Pad: the chord held over the bar, soft and filtered.
    for (int tone : {0, third, 7}) {
      SynthLayer l;
      l.wave = Waveform::Saw;
      l.frequency = midiHz(float(root + 24 + tone));
      l.attack = 0.25f;
      l.decay = 0.6f;
      l.sustain = 0.55f;
      l.length = beat * 3.8f;
      l.release = 0.35f;
      l.amplitude = 0.1f;
      l.lowpass = 1100;
      l.vibratoRate = 5;
      l.vibratoDepth = 0.06f;
      place(l, bar);
    }
    // Arpeggio: eighth notes up and down the chord.
    const int up[] = {0, third, 7, 12, 7 + 12, 12, 7, third};
    const int skip[] = {0, 7, third + 12, 12, 0, 7, 12, third + 12};
    for (int e = 0; e < 8; ++e) {
      SynthLayer l;
      l.wave = v == 2 ? Waveform::Sine : Waveform::Square;
      l.duty = 0.3f;
      l.frequency = midiHz(float(root + 36 + (v == 1 ? skip[e] : up[e])));
      l.attack = 0.004f;
      l.decay = beat * 0.4f;
      l.release = 0.04f;
      l.amplitude = (e % 2 ? 0.14f : 0.19f) * (b >= 8 ? 1.15f : 1.0f);
      l.lowpass = 3200;
      place(l, bar + float(e) * beat * 0.5f);
    }
    // Bells on the lift and every other bar.
    if (b >= 8 || b % 2 == 1) {
      SynthLayer l;
      l.wave = Waveform::Sine;
      l.frequency = midiHz(float(root + 48 + (b % 4 == 3 ? 7 : third)));
      l.attack = 0.002f;
      l.decay = 0.9f;
      l.release = 0.2f;
      l.amplitude = 0.16f;
      place(l, bar + 2.5f * beat);
    }
    // Drums.
    for (int k = 0; k < 4; ++k) {
      const float t = bar + float(k) * beat;
      if (k == 0 || k == 2 || (k == 3 && b % 4 == 3)) {
        SynthLayer kick;
        kick.wave = Waveform::Sine;
        kick.frequency = 150;
        kick.frequencyEnd = 42;
        kick.attack = 0.002f;
        kick.decay = 0.22f;
        kick.length = 0.12f;
        kick.amplitude = 0.9f;
        place(kick, t + (k == 3 ? beat * 0.5f : 0));
      }
      if (k == 1 || k == 3) {
        SynthLayer snare;
        snare.wave = Waveform::Noise;
        snare.attack = 0.001f;
        snare.decay = 0.13f;
        snare.highpass = 1200;
        snare.lowpass = 7000;
        snare.amplitude = 0.35f;
        place(snare, t);
        SynthLayer body;
        body.wave = Waveform::Triangle;
        body.frequency = 210;
        body.frequencyEnd = 160;
        body.decay = 0.07f;
        body.amplitude = 0.3f;
        place(body, t);
      }
      for (int h = 0; h < 2; ++h) {
        SynthLayer hat;
        hat.wave = Waveform::Noise;
        hat.attack = 0.001f;
        hat.decay = 0.035f;
        hat.highpass = 7000;
        hat.amplitude = h ? 0.16f : 0.09f;
        place(hat, t + float(h) * beat * 0.5f);
      }
    }
  }

  float peak = 0;
  for (float s : mix) peak = std::max(peak, std::abs(s));
  if (peak > 0)
    for (float& s : mix) s *= kPeak / peak;
  auto clip = std::make_shared<AudioClip>();
  clip->name = "music";
  clip->sampleRate = sr;
  clip->samples = std::move(mix);
  return clip;
}

}  // namespace lh
