// Sounds made by our own synth: at their set level, the same every time, refused when the
// recipe is malformed; the music loops and sits under the effects.
#include "engine/audio/MusicComposer.h"
#include "engine/audio/SoundPresets.h"
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lh {
namespace {

TEST(SynthTest, EveryPresetIsAShortSoundAtItsLevel) {
  const auto names = SoundPresets::names();
  EXPECT_GE(names.size(), 15u);
  for (const std::string& n : names) {
    SCOPED_TRACE(n);
    auto recipe = SoundPresets::find(n);
    ASSERT_TRUE(recipe);
    auto clip = Synth::render(*recipe);
    EXPECT_EQ(clip->name, n);
    EXPECT_GT(clip->duration(), 0.02f);
    EXPECT_LT(clip->duration(), 2.5f);
    EXPECT_NEAR(clip->peak(), recipe->peak, 1e-3f);
    EXPECT_LE(clip->peak(), 0.5f);
    EXPECT_EQ(clip->samples.back(), 0.0f) << "ends in silence, no click";
  }
  EXPECT_FALSE(SoundPresets::find("kazoo"));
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

TEST(MusicTest, SixteenBarsThatLoopUnderTheEffects) {
  auto music = MusicComposer::compose(0);
  EXPECT_NEAR(music->duration(), 16 * 4 * 60.0f / 112.0f, 0.01f);
  EXPECT_NEAR(music->peak(), MusicComposer::kPeak, 1e-4f);
  // The seam: the step from the last sample to the first is no bigger than steps inside.
  float biggest = 0;
  for (size_t i = 1; i < music->samples.size(); ++i)
    biggest = std::max(biggest, std::abs(music->samples[i] - music->samples[i - 1]));
  EXPECT_LE(std::abs(music->samples.front() - music->samples.back()), biggest);
  EXPECT_NE(MusicComposer::compose(1)->samples.size(), music->samples.size()) << "another variant, another tempo";
}

}  // namespace
}  // namespace lh
