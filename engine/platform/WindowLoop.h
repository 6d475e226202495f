#pragma once
// runWindowed: the game in a window. Opens the window, then each frame: reads input,
// steps the world by the real time that passed, draws every camera and shows the picture,
// until the player closes the window, a stop is requested or maxFrames is reached.
//
//   lh::WindowOptions options;          // 576 x 1024 portrait, resizable, vsync
//   options.stop = &stopRequested;      // e.g. set by SIGINT
//   int status = lh::runWindowed(world, options);
//   if (status == lh::kNoWindow) ...    // no display or no GL: run headless instead

#include "engine/platform/Window.h"

#include <csignal>
#include <cstdint>
#include <functional>

namespace lh {

class Input;
class Renderer;
class World;

constexpr int kNoWindow = -1;  // runWindowed could not open a window or a GL context

struct WindowOptions : WindowSettings {
  int64_t maxFrames = -1;                           // stop after this many frames; -1 = until closed
  const volatile std::sig_atomic_t* stop = nullptr;  // stops the loop when it becomes non-zero
  bool pace = true;  // without vsync, wait to keep to the world's target frame rate
  // > 0: every frame steps the world by this many seconds, however long it really took (a
  // recording at a fixed frame rate of game time); 0 = the real time that passed.
  float fixedFrameSeconds = 0;
  // Called once the world has stepped, before it is drawn (an interface drawn as a layer of
  // its own ahead of the world, for example).
  std::function<void(Renderer&, int drawableWidth, int drawableHeight)> beforeRender;
  // Called once the world is drawn, before the picture is shown (overlays, UI).
  std::function<void(Renderer&, int drawableWidth, int drawableHeight)> afterRender;
  // Called each frame once the window's events are read, before the world steps (to pass the
  // pointer on to an interface, for example).
  std::function<void(Input&, int drawableWidth, int drawableHeight)> beforeFrame;
  // Called once the window and renderer exist, before the first frame.
  std::function<void(Window&, Renderer&)> onOpen;
  // Steps the world for the real seconds that passed, in place of one world.frame(dt) (a game
  // that keeps every frame the same length, so that it plays the same each time).
  std::function<void(float realDt)> step;
};

// 0 when the player closed the window (or a stop or maxFrames ended it); kNoWindow (with
// one error line logged) when no window could be opened.
int runWindowed(World& world, const WindowOptions& options);

}  // namespace lh
