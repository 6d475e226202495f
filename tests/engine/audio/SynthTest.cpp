// Sounds made by our own synth: at their set level, the same every time, refused when the
// recipe is malformed.
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lh {
namespace {

TEST(SynthTest, ARecipeComesOutAtItsPeakAndEndsInSilence) {
  SynthLayer held;  // still at full level when the clip ends, so only the fade can silence it
  held.wave = Waveform::Square;
  held.frequency = 300;
  held.sustain = 1;
  held.length = 0.2f;
  held.release = 0;
  SynthLayer blip;
  blip.wave = Waveform::Noise;
  blip.decay = 0.05f;
  struct Case {
    float peak, echo;
    std::vector<SynthLayer> layers;
    float seconds;  // expected length
  };
  const Case cases[] = {
      {0.35f, 0, {held}, 0.2f},
      {0.5f, 0, {blip, held}, 0.2f},
      {0.3f, 0.25f, {blip}, blip.duration() + 0.12f},  // the echo comes 0.12 s later
  };
  for (const Case& c : cases) {
    SynthRecipe r;
    r.name = "test";
    r.peak = c.peak;
    r.echo = c.echo;
    r.layers = c.layers;
    auto clip = Synth::render(r);
    SCOPED_TRACE(c.peak);
    EXPECT_EQ(clip->name, "test");
    EXPECT_NEAR(clip->duration(), c.seconds, 2.0f / float(clip->sampleRate));
    EXPECT_NEAR(clip->peak(), c.peak, 1e-3f);
    EXPECT_EQ(clip->samples.back(), 0.0f) << "ends in silence, no click";
  }
}

TEST(SynthTest, SameRecipeSameSamplesAndSweepsChangePitch) {
  SynthRecipe r;
  r.name = "test";
  SynthLayer l;
  l.wave = Waveform::Square;
  l.frequency = 1000;
  l.frequencyEnd = 250;
  l.decay = 0.4f;
  l.length = 0.4f;
  l.sustain = 1;
  r.layers = {l};
  auto a = Synth::render(r), b = Synth::render(r);
  EXPECT_EQ(a->samples, b->samples);
  // Count sign changes in the first and last tenth: a falling sweep crosses zero less often.
  auto crossings = [&](size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += (a->samples[i - 1] < 0) != (a->samples[i] < 0);
    return n;
  };
  const size_t tenth = size_t(0.04f * float(a->sampleRate));
  const int early = crossings(0, tenth), late = crossings(8 * tenth, 9 * tenth);
  EXPECT_GT(early, late * 2);
}

TEST(SynthTest, MalformedRecipesAreRefusedWithTheirPlace) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({"layers": []})", "layers: a recipe needs a list of layers"},
      {R"({"layers": [{"wave": "kazoo"}]})", "layers[0].wave: expected sine, square, triangle, saw or noise"},
      {R"({"layers": [{"decay": -1}]})", "layers[0].decay: must not be negative"},
      {R"({"layers": [{"decay": "long"}]})", "layers[0].decay: expected a number"},
      {R"({"peak": 1.5, "layers": [{}]})", "peak: expected a level above 0 and at most 1"},
      {R"({"layers": [{"length": 60}]})", "layers[0]: a layer longer than 20 seconds is not a short sound"},
  };
  for (const Case& c : cases) {
    SynthRecipe r;
    std::string error;
    EXPECT_FALSE(SynthRecipe::fromJson(nlohmann::json::parse(c.json), &r, &error)) << c.json;
    EXPECT_EQ(error, c.error);
  }
  SynthRecipe r;
  ASSERT_TRUE(SynthRecipe::fromJson(nlohmann::json::parse(R"({"name": "beep", "peak": 0.2, "layers": [{"wave": "sine", "frequency": 880}]})"), &r, nullptr));
  EXPECT_EQ(r.layers[0].wave, Waveform::Sine);
  EXPECT_NEAR(Synth::render(r)->peak(), 0.2f, 1e-4f);
}

}  // namespace
}  // namespace lh
