/*
 * Runs the game's frame loop on the calling thread and returns a status once it ends. Each frame
 * goes through input, world step, drawing and swap in that order, with the optional callbacks
 * slotted between, so a callback sees the state left by the stage before it. The window's current
 * drawable size is read again for each stage that needs it.
 */
#include "engine/platform/WindowLoop.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace lh {

int runWindowed(World& world, const WindowOptions& options) {
  Window window;
  std::string error;
  if (!window.open(options, &error)) {
    log::error("window: {}", error);
    return kNoWindow;
  }
  // Declared after the window, so it is destroyed first, while the window object still exists.
  Renderer renderer;
  if (!renderer.init(&error)) {
    log::error("window: the renderer cannot start: {}", error);
    return kNoWindow;
  }
  renderer.shadowsAFrameBehind = true;  // frame after frame: no wait for the sun's map
  renderer.keepStillField = true;       // and what stands still is not shaded again
  if (options.onOpen) options.onOpen(window, renderer);
  Input& input = Input::of(world);
  using Clock = std::chrono::steady_clock;
  // Taken after onOpen, so time spent there does not count towards the first step.
  auto last = Clock::now();
  auto next = last;
  int64_t frames = 0;
  while (!(options.stop && *options.stop)) {
    input.beginFrame();
    if (!window.pollEvents(input)) break;
    if (options.beforeFrame) options.beforeFrame(input, window.drawableWidth(), window.drawableHeight());
    const auto now = Clock::now();
    const float dt = options.fixedFrameSeconds > 0 ? options.fixedFrameSeconds
                                                   : std::chrono::duration<float>(now - last).count();
    last = now;
    if (options.step) options.step(dt);
    else world.frame(dt);
    if (options.beforeRender) options.beforeRender(renderer, window.drawableWidth(), window.drawableHeight());
    renderer.renderFrame(world, window.drawableWidth(), window.drawableHeight());
    if (options.afterRender) options.afterRender(renderer, window.drawableWidth(), window.drawableHeight());
    window.swap();
    if (options.maxFrames >= 0 && ++frames >= options.maxFrames) break;
    if (options.pace && !window.vsyncActive()) {
      // No screen to wait on: keep to the frame rate the game asks for.
      const int fps = std::clamp(world.clock().targetFrameRate, 10, 480);
      // Deadlines add up from one another rather than from the wake-up time, so small oversleeps
      // do not accumulate. At 60 fps each is 16666 microseconds after the last.
      next += std::chrono::microseconds(1000000 / fps);
      // After a slow frame the schedule restarts from now; otherwise the loop would rush through
      // frames to catch up.
      if (next < Clock::now()) next = Clock::now();
      std::this_thread::sleep_until(next);
    }
  }
  return 0;
}

}  // namespace lh
