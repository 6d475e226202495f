// Videos for promotion: the recorder's file holds one frame per picture at 60 a second, and
// the window and the headless bot record at a fixed 60 frames a second of game time. ffprobe
// reads the files back. Skipped where ffmpeg is not installed (it is no part of the game).

#include "engine/platform/VideoRecorder.h"
#include "engine/storage/ResourceStore.h"
#include "game/startup/AutoplaySession.h"
#include "game/startup/GameTypes.h"
#include "game/startup/Showcase.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace lh {
namespace {

namespace fs = std::filesystem;

struct Probe {
  int frames = -1;
  double seconds = -1;
  double soundSeconds = -1;  // the sound track's length; < 0 when there is none
  double loudest = -1000;    // dB of the loudest sample of the whole file
};

// What ffprobe finds in the file: frames counted by decoding, and the duration.
Probe probe(const std::string& file) {
  const std::string command = fmt::format(
      "ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames "
      "-show_entries format=duration -of default=noprint_wrappers=1 '{}'",
      file);
  Probe p;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) return p;
  std::array<char, 256> line{};
  while (std::fgets(line.data(), line.size(), pipe.get())) {
    std::string l = line.data();
    if (l.rfind("nb_read_frames=", 0) == 0) p.frames = std::stoi(l.substr(15));
    if (l.rfind("duration=", 0) == 0) p.seconds = std::stod(l.substr(9));
  }
  const std::string sound = fmt::format(
      "ffprobe -v error -select_streams a:0 -show_entries stream=duration -of default=noprint_wrappers=1:nokey=1 '{}'",
      file);
  std::unique_ptr<FILE, int (*)(FILE*)> track(::popen(sound.c_str(), "r"), ::pclose);
  if (track && std::fgets(line.data(), line.size(), track.get()) && line[0] >= '0' && line[0] <= '9')
    p.soundSeconds = std::stod(line.data());
  const std::string level = fmt::format("ffmpeg -v info -i '{}' -af volumedetect -vn -f null - 2>&1", file);
  std::unique_ptr<FILE, int (*)(FILE*)> volume(::popen(level.c_str(), "r"), ::pclose);
  while (volume && std::fgets(line.data(), line.size(), volume.get())) {
    const std::string l = line.data();
    if (const size_t at = l.find("max_volume: "); at != std::string::npos) p.loudest = std::stod(l.substr(at + 12));
  }
  return p;
}

class RecordingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!VideoRecorder::available(&why)) GTEST_SKIP() << why;
    if (std::system("ffprobe -version > /dev/null 2>&1") != 0) GTEST_SKIP() << "ffprobe is not installed";
    dir = fs::temp_directory_path() / fmt::format("lanehold-video-{}", ::getpid());
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
    ResourceStore::shared().unmount();
  }
  void mountContent() {
    registerGameTypes();
    ContentError error;
    ASSERT_TRUE(ResourceStore::shared().mount(std::string(LANEHOLD_SOURCE_DIR) + "/content", &error));
  }
  fs::path dir;
};

TEST_F(RecordingTest, EveryPictureIsOneFrameAtSixtyASecond) {
  VideoRecorder video;
  std::string error;
  const std::string file = (dir / "bars.mp4").string();
  ASSERT_TRUE(video.open(file, 64, 48, 60, &error)) << error;
  for (int i = 0; i < 45; ++i) {
    // One picture of another size: the window was resized mid-recording.
    Picture frame(i == 20 ? 100 : 64, 48, {uint8_t(i * 5), 80, 200, 255});
    ASSERT_TRUE(video.addFrame(frame));
  }
  ASSERT_TRUE(video.close(&error)) << error;
  const Probe p = probe(file);
  EXPECT_EQ(p.frames, 45);
  EXPECT_NEAR(p.seconds, 45.0 / 60.0, 1.0 / 60.0);
}

TEST_F(RecordingTest, TheBotsBattleIsRecordedOffScreenAtSixtyFramesOfGameTime) {
  mountContent();
  AutoplayOptions options;
  options.seed = 7;
  options.maxGameSeconds = 1.5;  // a moment of the battle is enough
  options.recordFile = (dir / "battle.mp4").string();
  std::FILE* out = std::tmpfile();
  ASSERT_EQ(AutoplaySession::run(options, "", out), 0);
  std::rewind(out);
  std::string printed(4096, '\0');
  printed.resize(std::fread(printed.data(), 1, printed.size(), out));
  std::fclose(out);
  int recorded = 0;
  const size_t at = printed.find("recorded ");
  ASSERT_NE(at, std::string::npos) << printed;
  recorded = std::stoi(printed.substr(at + 9));
  EXPECT_NEAR(recorded, 1.5 * 60, 6) << "one frame per 1/60 s of the battle";
  const Probe p = probe(options.recordFile);
  EXPECT_EQ(p.frames, recorded);
  EXPECT_NEAR(p.seconds, recorded / 60.0, 0.05);
  EXPECT_NEAR(p.soundSeconds, recorded / 60.0, 0.05) << "the game's sound runs along";
  EXPECT_GT(p.loudest, -40) << "and is heard (the music, the guns)";
}

TEST_F(RecordingTest, TheWindowRecordsSixtyFramesOfGameTimeEachSecondHoweverFastItDraws) {
  mountContent();
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  AutoplayOptions play;
  play.seed = 3;
  play.recordFile = (dir / "window.mp4").string();
  EXPECT_EQ(Showcase::window(play, nullptr, 30), 0);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  const Probe p = probe(play.recordFile);
  EXPECT_EQ(p.frames, 30);
  EXPECT_NEAR(p.seconds, 0.5, 1.0 / 60.0);
}

}  // namespace
}  // namespace lh
