// The game's music: sixteen bars that loop without a seam, under the sound effects.
#include "game/units/MusicComposer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace lh {
namespace {

TEST(MusicComposerTest, SixteenBarsThatLoopUnderTheEffects) {
  auto music = MusicComposer::compose(0);
  std::vector<float> samples(music->length());
  music->read(0, samples.data(), samples.size());
  EXPECT_NEAR(music->duration(), 16 * 4 * 60.0f / 112.0f, 0.01f);
  EXPECT_NEAR(music->peak(), MusicComposer::kPeak, 1e-4f);
  // The seam: the step from the last sample to the first is no bigger than steps inside.
  float biggest = 0;
  for (size_t i = 1; i < samples.size(); ++i) biggest = std::max(biggest, std::abs(samples[i] - samples[i - 1]));
  EXPECT_LE(std::abs(samples.front() - samples.back()), biggest);
  EXPECT_NE(MusicComposer::compose(1)->length(), music->length()) << "another variant, another tempo";
}

TEST(MusicComposerTest, ThePieceReadABlockAtATimeIsThePieceReadWhole) {
  // The sound thread reads the loop in blocks that start anywhere, wrapping at the end; each
  // must hold the notes that sound in it, tails folded from the end included.
  auto music = MusicComposer::compose(2);
  const size_t n = music->length();
  std::vector<float> whole(n), blocks(n);
  music->read(0, whole.data(), n);
  for (size_t at = 0; at < n; at += 1021) music->read(at, blocks.data() + at, std::min<size_t>(1021, n - at));
  EXPECT_EQ(blocks, whole);
  std::vector<float> one(1);
  music->read(n - 1, one.data(), 1);
  EXPECT_EQ(one[0], whole[n - 1]);
}

}  // namespace
}  // namespace lh
