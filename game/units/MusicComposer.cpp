#include "game/units/MusicComposer.h"

#include "engine/audio/SampleStream.h"
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

namespace lh {

namespace {

float midiHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

struct Chord {
  int root;   // MIDI note of the root in the bass octave
  bool minor;
};

// The piece as it is written: each distinct note rendered once, and where each is placed. A
// block of the loop is the sum of the notes that sound in it, added in the order they were
// placed (so every sample is the same, to the bit, as a mix of the whole loop), times the
// gain that brings the loudest sample to the composer's peak. About a tenth of the memory of
// the whole loop.
class ComposedPiece final : public SampleStream {
 public:
  struct Placed {
    size_t at;     // first sample, in 0..loop length
    size_t note;   // index into notes
  };
  std::vector<std::vector<float>> notes;
  std::vector<Placed> placed;
  size_t loopSamples = 0;
  float gain = 1;

  size_t length() const override { return loopSamples; }
  void read(size_t from, float* out, size_t count) const override {
    std::fill(out, out + count, 0.0f);
    const int64_t lo = int64_t(from), hi = int64_t(from + count);
    for (const Placed& p : placed) {
      const std::vector<float>& note = notes[p.note];
      const int64_t size = int64_t(note.size());
      // The note sounds over [at, at + size) of the loop; a tail past the end sounds at the
      // start, as if the note had begun one loop earlier.
      for (const int64_t start : {int64_t(p.at), int64_t(p.at) - int64_t(loopSamples)}) {
        const int64_t first = std::max(lo, start), last = std::min(hi, start + size);
        for (int64_t x = first; x < last; ++x) out[x - lo] += note[size_t(x - start)];
      }
    }
    for (size_t i = 0; i < count; ++i) out[i] *= gain;
  }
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

  auto piece = std::make_shared<ComposedPiece>();
  piece->loopSamples = loopSamples;
  // Songs repeat themselves: each distinct note is rendered once and placed many times.
  std::map<std::vector<float>, size_t> rendered;
  const uint32_t seed = 0xC0FFEEu + uint32_t(v);
  auto place = [&](const SynthLayer& l, float startSeconds) {
    const std::vector<float> key = {float(l.wave), l.frequency, l.frequencyEnd, l.duty, l.amplitude, l.attack, l.hold,
                                    l.decay, l.sustain, l.length, l.release, l.vibratoRate, l.vibratoDepth, l.lowpass,
                                    l.highpass};
    auto it = rendered.find(key);
    if (it == rendered.end()) {
      it = rendered.emplace(key, piece->notes.size()).first;
      Synth::renderLayer(l, sr, seed, piece->notes.emplace_back());
    }
    piece->placed.push_back({size_t(startSeconds * float(sr)) % loopSamples, it->second});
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

  auto clip = std::make_shared<AudioClip>();
  clip->name = "music";
  clip->sampleRate = sr;
  clip->stream = piece;
  const float peak = clip->peak();  // at a gain of 1: the loudest sample of the plain mix
  if (peak > 0) piece->gain = kPeak / peak;
  return clip;
}

}  // namespace lh
