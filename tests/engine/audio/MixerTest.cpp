// The mix: voices add up, end or loop, resample, and the limiter keeps any pile-up from clipping.
#include "engine/audio/SoftwareMixer.h"
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace lh {
namespace {

std::shared_ptr<AudioClip> constant(float value, int samples, int rate = 44100) {
  auto c = std::make_shared<AudioClip>();
  c->name = "dc";
  c->sampleRate = rate;
  c->samples.assign(size_t(samples), value);
  return c;
}

TEST(MixerTest, AQuietVoicePassesUntouchedThenEnds) {
  SoftwareMixer mixer;
  const VoiceId v = mixer.play(constant(0.25f, 100), 0.5f, false);
  std::vector<float> out(2 * 64);
  mixer.mix(out.data(), 64);
  EXPECT_FLOAT_EQ(out[0], 0.125f);
  EXPECT_FLOAT_EQ(out[1], 0.125f);
  EXPECT_TRUE(mixer.isPlaying(v));
  mixer.mix(out.data(), 64);
  EXPECT_FLOAT_EQ(out[2 * 35], 0.125f);
  EXPECT_FLOAT_EQ(out[2 * 36], 0.0f) << "100 samples, then silence";
  EXPECT_FALSE(mixer.isPlaying(v));
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(MixerTest, LoopsGoOnAndSlowerClipsAreStretched) {
  SoftwareMixer mixer(44100);
  const VoiceId loop = mixer.play(constant(0.1f, 10), 1, true);
  std::vector<float> out(2 * 1000);
  mixer.mix(out.data(), 1000);
  EXPECT_TRUE(mixer.isPlaying(loop));
  EXPECT_FLOAT_EQ(out[2 * 999], 0.1f);
  mixer.stop(loop);
  // A 22050 Hz clip of 100 samples lasts 200 output samples.
  mixer.play(constant(0.1f, 100, 22050), 1, false);
  mixer.mix(out.data(), 1000);
  EXPECT_GT(out[2 * 197], 0.0f);
  EXPECT_EQ(out[2 * 201], 0.0f);
}

TEST(MixerTest, APileOfBlastsOverTheMusicNeverClips) {
  SoftwareMixer mixer;
  mixer.play(constant(0.3f, 44100), 1, true);  // a loud bed, as the music is
  auto sound = [](float peak, Waveform wave, float decay) {
    SynthRecipe r;
    r.peak = peak;
    SynthLayer l;
    l.wave = wave;
    l.frequency = 110;
    l.decay = decay;
    r.layers = {l};
    return Synth::render(r);
  };
  auto blast = sound(0.5f, Waveform::Noise, 0.6f);
  auto shot = sound(0.4f, Waveform::Square, 0.09f);
  for (int i = 0; i < 30; ++i) mixer.play(blast, 1, false);
  for (int i = 0; i < 30; ++i) mixer.play(shot, 1, false);
  EXPECT_EQ(mixer.voiceCount(), size_t(SoftwareMixer::kMaxVoices)) << "the oldest one-shots gave way";
  std::vector<float> out(2 * 512);
  float peak = 0;
  for (int block = 0; block < 100; ++block) {
    mixer.mix(out.data(), 512);
    for (float s : out) peak = std::max(peak, std::abs(s));
  }
  EXPECT_LE(peak, SoftwareMixer::kThreshold + 1e-6f);
  EXPECT_GT(peak, 0.5f);
  EXPECT_LT(mixer.limiterGain(), 1.0f);
  // Once the pile has passed, the gain comes back up.
  mixer.stopAll();
  mixer.play(constant(0.2f, 44100 * 3), 1, false);
  for (int block = 0; block < 200; ++block) mixer.mix(out.data(), 512);
  EXPECT_GT(mixer.limiterGain(), 0.99f);
}

TEST(MixerTest, MasterVolumeScalesAndMutes) {
  SoftwareMixer mixer;
  mixer.play(constant(0.4f, 1000), 1, false);
  mixer.setMasterVolume(0.5f);
  std::vector<float> out(2 * 16);
  mixer.mix(out.data(), 16);
  EXPECT_FLOAT_EQ(out[0], 0.2f);
  mixer.setMasterVolume(0);
  mixer.mix(out.data(), 16);
  EXPECT_EQ(out[0], 0.0f);
}

// A clip handed to the mixer as a stream of the same samples it would hold in memory.
class VectorStream final : public SampleStream {
 public:
  explicit VectorStream(std::vector<float> s) : samples_(std::move(s)) {}
  size_t length() const override { return samples_.size(); }
  void read(size_t from, float* out, size_t count) const override {
    std::copy_n(samples_.begin() + std::ptrdiff_t(from), count, out);
  }

 private:
  std::vector<float> samples_;
};

TEST(MixerTest, AStreamedClipSoundsExactlyAsTheSameClipHeldWhole) {
  // Lengths that are not a whole number of the mixer's read windows, looped and not, played
  // faster and slower than the output: every output sample must be the same to the bit,
  // across the window edges and the loop's seam.
  struct Case {
    size_t samples;
    int rate;
    bool loop;
  } cases[] = {{10000, 44100, true}, {10000, 22050, true}, {9001, 48000, true},
               {SoftwareMixer::kStreamWindow + 1, 44100, false}, {3, 32000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.samples << " samples at " << c.rate << (c.loop ? " Hz, looped" : " Hz"));
    std::vector<float> wave(c.samples);
    for (size_t i = 0; i < wave.size(); ++i) wave[i] = 0.5f * std::sin(float(i) * 0.013f) + 0.001f * float(i % 7);
    auto whole = std::make_shared<AudioClip>();
    whole->sampleRate = c.rate;
    whole->samples = wave;
    auto streamed = std::make_shared<AudioClip>();
    streamed->sampleRate = c.rate;
    streamed->stream = std::make_shared<VectorStream>(wave);
    ASSERT_EQ(streamed->length(), whole->length());

    SoftwareMixer a, b;
    const VoiceId va = a.play(whole, 0.8f, c.loop), vb = b.play(streamed, 0.8f, c.loop);
    std::vector<float> outA(2 * 1024), outB(2 * 1024);
    for (int block = 0; block < 40; ++block) {
      a.mix(outA.data(), 1024);
      b.mix(outB.data(), 1024);
      ASSERT_EQ(outA, outB) << "block " << block;
      ASSERT_EQ(a.isPlaying(va), b.isPlaying(vb)) << "block " << block;
    }
    EXPECT_EQ(b.isPlaying(vb), c.loop) << "a clip that is not looped ends as the whole one does";
  }
}

}  // namespace
}  // namespace lh
