#pragma once
// GraphicsContext: a GL context with no window on screen, for screenshots, tests and
// benchmarks. It is a hidden SDL window with an OpenGL 3.3 core context (SDL's offscreen
// driver when there is no display); one per process, made on first use and kept.

#include <string>

namespace lh {

class GraphicsContext {
 public:
  // Makes the offscreen context current; false (and the reason) when GL cannot be had.
  static bool makeOffscreenCurrent(std::string* error = nullptr);
  // Sets the attributes for an OpenGL 3.3 core context before a window is made.
  static void requestCoreProfile();
  // "OpenGL 4.5 (Core Profile) Mesa ... | llvmpipe ..." for the current context.
  static std::string describeCurrent();
};

}  // namespace lh
