// The mix: voices add up, end or loop, resample, and the limiter keeps any pile-up from clipping.
#include "engine/audio/SoftwareMixer.h"
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>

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

}  // namespace
}  // namespace lh
