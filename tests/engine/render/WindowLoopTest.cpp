// The window loop runs frames with SDL's offscreen driver (no display needed) and stops
// when told; with no display it says so instead of pretending.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/WindowLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace lh {
namespace {

bool offscreenDriver() {
  const char* d = std::getenv("SDL_VIDEODRIVER");
  return d && std::strcmp(d, "offscreen") == 0;
}

// The GL driver (Mesa's *_dri.so) keeps a few small blocks for the life of the process, held
// from its own globals. Closing the window unloads it, and the leak checker, which runs at
// exit, then finds the blocks held by nothing and reports them from an unnamed module. Kept
// loaded, the driver still holds them: nothing is reported, and a leak of ours still is.
void keepGlDriverLoaded() {
  std::vector<std::string> drivers;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* found) {
        const std::string path = info->dlpi_name ? info->dlpi_name : "";
        if (path.size() > 7 && path.compare(path.size() - 7, 7, "_dri.so") == 0)
          static_cast<std::vector<std::string>*>(found)->push_back(path);
        return 0;
      },
      &drivers);
  for (const std::string& path : drivers) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

TEST(WindowLoopTest, RunsFramesStepsTheWorldAndDraws) {
  if (!offscreenDriver()) GTEST_SKIP() << "runs with SDL_VIDEODRIVER=offscreen";
  World world;
  world.createObject("camera")->addComponent<Camera>();
  WindowOptions options;
  options.hidden = true;
  options.maxFrames = 3;
  options.pace = false;  // as fast as it goes: tests never wait on the clock
  int drawn = 0, opened = 0;
  glm::ivec2 size(0);
  options.onOpen = [&](Window& w, Renderer&) {
    keepGlDriverLoaded();
    ++opened;
    size = {w.drawableWidth(), w.drawableHeight()};
  };
  options.afterRender = [&](Renderer& r, int, int) { drawn += r.stats().cameras; };
  const int status = runWindowed(world, options);
  if (status == kNoWindow) GTEST_SKIP() << "no GL context on this machine";
  EXPECT_EQ(status, 0);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(world.clock().frameCount, 3);
  EXPECT_EQ(drawn, 3);
  EXPECT_EQ(size, glm::ivec2(576, 1024)) << "portrait and phone-shaped by default";
  EXPECT_FALSE(Window::displayAvailable()) << "the offscreen driver is no screen to show a window on";
}

TEST(WindowLoopTest, AFixedFrameStepsTheWorldByItWhateverTheRealTime) {
  if (!offscreenDriver()) GTEST_SKIP() << "runs with SDL_VIDEODRIVER=offscreen";
  World world;
  WindowOptions options;
  options.hidden = true;
  options.maxFrames = 10;
  options.pace = false;  // frames as fast as they come: far shorter than the step
  options.fixedFrameSeconds = 0.25f;
  options.onOpen = [](Window&, Renderer&) { keepGlDriverLoaded(); };
  const int status = runWindowed(world, options);
  if (status == kNoWindow) GTEST_SKIP() << "no GL context on this machine";
  EXPECT_DOUBLE_EQ(world.clock().time, 2.5);
}

TEST(WindowLoopTest, AStopRequestEndsTheLoopBeforeTheFirstFrame) {
  if (!offscreenDriver()) GTEST_SKIP() << "runs with SDL_VIDEODRIVER=offscreen";
  World world;
  volatile std::sig_atomic_t stop = 1;
  WindowOptions options;
  options.hidden = true;
  options.stop = &stop;
  options.onOpen = [](Window&, Renderer&) { keepGlDriverLoaded(); };
  const int status = runWindowed(world, options);
  if (status == kNoWindow) GTEST_SKIP() << "no GL context on this machine";
  EXPECT_EQ(world.clock().frameCount, 0);
}

}  // namespace
}  // namespace lh
