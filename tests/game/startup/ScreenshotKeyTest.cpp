// F12 in the window: a PNG of what the window shows lands in the player's pictures folder.

#include "game/startup/ScreenshotKey.h"

#include "engine/render/Picture.h"
#include "engine/render/Screenshot.h"
#include "engine/storage/ResourceStore.h"
#include "game/startup/GameTypes.h"
#include "game/startup/Showcase.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace lh {
namespace {

namespace fs = std::filesystem;

// The process id in the name keeps test runs going on at the same time apart. The folder is
// cleared but not created, so whatever writes there first has to make it.
fs::path scratchFolder(const char* name) {
  fs::path dir = fs::temp_directory_path() / fmt::format("lanehold-{}-{}", name, ::getpid());
  fs::remove_all(dir);
  return dir;
}

TEST(ScreenshotKeyTest, NamesCarryTheMomentAndNeverReplaceAnEarlierShot) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0, so 126 and 11 stand for December 2026.
  t.tm_year = 2026 - 1900, t.tm_mon = 11, t.tm_mday = 5, t.tm_hour = 9, t.tm_min = 4, t.tm_sec = 3;
  EXPECT_EQ(ScreenshotKey::fileName(t), "Lanehold 2026-12-05 09-04-03.png");
  ASSERT_NE(screenshotRenderer(), nullptr) << "an offscreen context to read from";
  const fs::path dir = scratchFolder("shots") / "made/on/demand";
  std::string error;
  // Both shots get the same moment and so want the same name. The second has to move on to "(2)"
  // instead of writing over the first.
  const std::string first = ScreenshotKey::take(64, 48, dir.string(), t, &error);
  const std::string second = ScreenshotKey::take(64, 48, dir.string(), t, &error);
  ASSERT_FALSE(first.empty()) << error;
  ASSERT_FALSE(second.empty()) << error;
  EXPECT_EQ(fs::path(first).filename(), "Lanehold 2026-12-05 09-04-03.png");
  EXPECT_EQ(fs::path(second).filename(), "Lanehold 2026-12-05 09-04-03 (2).png");
  EXPECT_EQ(Picture::loadFile(second).width(), 64);
  EXPECT_TRUE(ScreenshotKey::take(64, 48, "", t, &error).empty());
  EXPECT_NE(error.find("no pictures folder"), std::string::npos);
  fs::remove_all(dir.parent_path().parent_path());
}

TEST(ScreenshotKeyTest, F12InTheWindowWritesWhatItShowsIntoThePicturesFolder) {
  registerGameTypes();
  ContentError mountError;
  ASSERT_TRUE(ResourceStore::shared().mount(std::string(LANEHOLD_SOURCE_DIR) + "/content", &mountError));
  const fs::path dir = scratchFolder("pictures");
  ::setenv("XDG_PICTURES_DIR", dir.c_str(), 1);
  // Video brings SDL's event subsystem up with it, and SDL_PushEvent needs that running to queue
  // the key before the window exists.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  // The key as the window system hands it over, waiting for the window's first frame.
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = SDLK_F12;
    SDL_PushEvent(&e);
  }
  AutoplayOptions play;
  play.seed = 3;
  EXPECT_EQ(Showcase::window(play, nullptr, 5), 0);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  ::unsetenv("XDG_PICTURES_DIR");
  // The shared store is released before the checks on the files, because a failing ASSERT leaves
  // the test at once and would skip it.
  ResourceStore::shared().unmount();
  std::vector<fs::path> shots;
  // directory_iterator throws on a folder that does not exist. With this check a missing shot
  // shows up as a count of 0 instead.
  if (fs::exists(dir))
    for (const auto& f : fs::directory_iterator(dir)) shots.push_back(f.path());
  ASSERT_EQ(shots.size(), 1u);
  const Picture shot = Picture::loadFile(shots[0].string());
  EXPECT_GT(shot.width(), 0);
  EXPECT_LT(shot.width(), shot.height()) << "the phone-shaped window, as drawn";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace lh
