#pragma once
// Window: the game's window with its OpenGL 3.3 core context, through SDL2. Portrait and
// phone-shaped by default, resizable, full screen on request; on high-DPI screens the
// drawable (in pixels) is larger than the window (in screen units), and everything drawn
// or pointed at uses drawable pixels.

#include "engine/render/Picture.h"

#include <glm/glm.hpp>

#include <string>

struct SDL_Window;

namespace lh {

class Gamepads;
class Input;

struct WindowSettings {
  std::string title = "Lanehold";
  int width = 576;    // screen units
  int height = 1024;  // screen units
  bool fullscreen = false;
  bool resizable = true;
  bool vsync = true;
  bool hidden = false;  // made but not shown (tests)
  // Shrunk, in its shape, to fit the display's usable area (see WindowFit).
  bool fitDisplay = true;
  Picture icon;         // the window's own icon (title bar, task switcher); empty = the desktop's default
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // True when a real screen is there to show a window on (not SDL's offscreen or dummy
  // drivers); otherwise `why` says what is missing.
  static bool displayAvailable(std::string* why = nullptr);
  // The same question, and when the answer is yes the display stays connected and the OpenGL
  // library loaded until the process ends: the first window then opens at once instead of
  // paying for both (a good part of start-up with a software renderer). Call it on the main
  // thread, while other start-up work runs on another.
  static bool prepareDisplay(std::string* why = nullptr);

  // Opens the window and makes its context current; false (and the reason) on failure.
  bool open(const WindowSettings& settings, std::string* error);
  void close();
  bool isOpen() const { return window_ != nullptr; }

  // Hands the pending events to `input` (positions in drawable pixels, bottom-left origin)
  // and handles F11 and resizes itself. False once the player asked to close the window.
  bool pollEvents(Input& input);
  void swap();
  void setFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  bool vsyncActive() const { return vsync_; }
  // Where the pads' events go (null = nowhere); the pads outlive the window or are unset first.
  void setGamepads(Gamepads* pads) { pads_ = pads; }

  int drawableWidth() const { return drawableW_; }
  int drawableHeight() const { return drawableH_; }
  int windowWidth() const { return windowW_; }
  int windowHeight() const { return windowH_; }
  // Drawable pixels per window unit (2 on a typical high-DPI screen).
  float pixelRatio() const { return windowW_ > 0 ? float(drawableW_) / float(windowW_) : 1.0f; }
  // A window position (SDL's top-left origin) in drawable pixels, bottom-left origin.
  glm::vec2 toDrawable(int x, int y) const;

 private:
  void refreshSize();
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int drawableW_ = 0, drawableH_ = 0, windowW_ = 0, windowH_ = 0;
  bool fullscreen_ = false;
  bool vsync_ = false;
  Gamepads* pads_ = nullptr;
};

}  // namespace lh
