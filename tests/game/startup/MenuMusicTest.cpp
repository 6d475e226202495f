// The music at the main menu: the piece is made as it plays, and what reaches the speakers is
// the piece itself, sample for sample, for as long as it plays.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/CapturingAudioBackend.h"
#include "game/units/AudioManager.h"
#include "tests/game/startup/FlowFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lh::test {
namespace {

class MenuMusicTest : public FlowFixture {};

TEST_F(MenuMusicTest, TheMenusMusicPlaysThePieceSampleForSample) {
  bootAt(0, 5, 0);
  World& world = game->world();
  // As a recording hears the game: the mix made a frame at a time, the music begun again there.
  auto capture = std::make_unique<CapturingAudioBackend>();
  CapturingAudioBackend* sound = capture.get();
  AudioSystem& audio = AudioSystem::of(world);
  audio.setBackend(std::move(capture));
  AudioManager* manager = world.findObjectOfType<AudioManager>();
  ASSERT_NE(manager, nullptr);
  manager->PlayBGM();
  std::vector<float> heard;
  for (int frame = 0; frame < 120; ++frame) {  // two seconds: many of the stream's windows
    world.stepSeconds(Autoplay::kFrameSeconds);
    const std::vector<float> more = sound->take();
    heard.insert(heard.end(), more.begin(), more.end());
  }
  auto piece = audio.clip("music");
  ASSERT_NE(piece, nullptr);
  EXPECT_TRUE(piece->samples.empty()) << "the piece is not held whole";
  ASSERT_EQ(piece->sampleRate, CapturingAudioBackend::kRate);
  const size_t frames = heard.size() / 2;
  ASSERT_GT(frames, size_t(CapturingAudioBackend::kRate));
  std::vector<float> written(frames);
  piece->read(0, written.data(), frames);
  // Only the music plays at an untouched menu, under the limiter's threshold: what is heard is
  // the piece times one volume (the source's, its channel's and the master's together).
  size_t loudest = 0;
  for (size_t i = 0; i < frames; ++i)
    if (std::abs(written[i]) > std::abs(written[loudest])) loudest = i;
  ASSERT_GT(std::abs(written[loudest]), 0.1f);
  const float volume = heard[2 * loudest] / written[loudest];
  ASSERT_GT(volume, 0.05f) << "the music is heard";
  for (size_t i = 0; i < frames; ++i) {
    ASSERT_NEAR(heard[2 * i], written[i] * volume, 1e-5f) << "sample " << i;
    ASSERT_EQ(heard[2 * i + 1], heard[2 * i]) << "sample " << i;
  }
}

}  // namespace
}  // namespace lh::test
