// The game's music: sixteen bars that loop without a seam, under the sound effects.
#include "game/units/MusicComposer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace lh {
namespace {

TEST(MusicComposerTest, SixteenBarsThatLoopUnderTheEffects) {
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
