/*
 * Owns an SDL window with its OpenGL context and turns SDL's events into Input calls. open() takes
 * a reference on the video subsystem, creates the window and then the context; close() undoes
 * this, and each failure in open() gives back what was taken so far. refreshSize() keeps the
 * window and drawable sizes that toDrawable() needs to place the pointer. Each frame, pollEvents()
 * drains the queue, offering events to the pads first when there are any, and swap() shows the
 * picture. prepareDisplay() holds a video reference of its own that outlasts single windows.
 */
#include "engine/platform/Window.h"

#include "engine/core/Log.h"
#include "engine/platform/Gamepads.h"
#include "engine/platform/Input.h"
#include "engine/platform/WindowFit.h"
#include "engine/render/GraphicsContext.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace lh {

namespace {

Key keyFrom(SDL_Keycode k) {
  // The three ranges rely on Key listing letters, digits and F-keys in the same unbroken order as
  // SDL: SDLK_c is 2 past SDLK_a, giving Key::C.
  if (k >= SDLK_a && k <= SDLK_z) return Key(int(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::Num0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return Key(int(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    // Return and keypad Enter share one Key, as do the left and right Shift, Control and Alt
    // below, so the game cannot tell them apart.
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_MINUS: return Key::Minus;
    case SDLK_EQUALS: return Key::Equals;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return Key::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return Key::Control;
    case SDLK_LALT:
    case SDLK_RALT: return Key::Alt;
    default: return Key::Unknown;
  }
}

}  // namespace

Window::~Window() { close(); }

bool Window::displayAvailable(std::string* why) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (why) *why = std::string("no video driver: ") + SDL_GetError();
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  // SDL can start with a driver that shows nothing, so a successful init is not enough; the
  // driver's name decides.
  const bool real = driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0 &&
                    std::strcmp(driver, "evdev") != 0;
  if (!real && why) *why = std::string("no display (video driver \"") + (driver ? driver : "none") + "\")";
  // A probe only: the reference goes back whatever the answer was, and after the driver's name has
  // been used.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return real;
}

bool Window::prepareDisplay(std::string* why) {
  // Set only on full success, so a failed call can be tried again, while later calls after a
  // success take no second reference.
  static bool prepared = false;
  if (prepared) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (why) *why = std::string("no video driver: ") + SDL_GetError();
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
      std::strcmp(driver, "evdev") == 0) {
    if (why) *why = std::string("no display (video driver \"") + (driver ? driver : "none") + "\")";
    // Gives back the reference taken above, since only a prepared display may keep it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  // The reference taken here is never given back: every window later opened and closed
  // (the game, a replay, the game again) finds the display connected.
  GraphicsContext::requestCoreProfile();
  // Without the library the window still opens: it loads it then, as it always did.
  if (SDL_GL_LoadLibrary(nullptr) != 0) log::debug("window: the OpenGL library is loaded later: {}", SDL_GetError());
  prepared = true;
  return true;
}

bool Window::open(const WindowSettings& s, std::string* error) {
  // An object holds one window, so opening again first lets go of the old one and its video
  // reference.
  close();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("no video: ") + SDL_GetError();
    return false;
  }
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  // SDL reads the OpenGL attributes when it creates the window and context, so they must be set
  // before both.
  GraphicsContext::requestCoreProfile();
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // A zero or negative size in the settings becomes 1 pixel.
  glm::ivec2 size(std::max(1, s.width), std::max(1, s.height));
  // Stays in force when nothing is fitted: fitting is off, there is no real screen, or SDL cannot
  // tell the usable area.
  glm::ivec2 at(SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  SDL_Rect usable{};
  // Off screen there is no screen to fit: the offscreen driver's made-up display would only
  // shrink pictures and recordings.
  const char* videoDriver = SDL_GetCurrentVideoDriver();
  const bool offscreen = videoDriver && (std::strcmp(videoDriver, "offscreen") == 0 || std::strcmp(videoDriver, "dummy") == 0);
  if (s.fitDisplay && !offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    const glm::ivec2 fitted = WindowFit::fit(size, {usable.w, usable.h});
    if (fitted != size) log::info("window: {}x{} does not fit the screen's {}x{}; opened at {}x{}", size.x, size.y,
                                  usable.w, usable.h, fitted.x, fitted.y);
    size = fitted;
    // Placed by the fitted size and the usable area's own origin, which need not be (0, 0) when a
    // panel or menu bar takes up an edge.
    at = WindowFit::place(size, {usable.x, usable.y}, {usable.w, usable.h});
  }
  window_ = SDL_CreateWindow(s.title.c_str(), at.x, at.y, size.x, size.y, flags);
  if (!window_) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  if (!s.icon.empty()) {
    // The surface borrows the icon's pixels without copying them, with rows of width * 4 bytes.
    // SDL takes a non-const pointer, hence the cast; the surface is freed before the settings can
    // go away.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(s.icon.data()), s.icon.width(),
                                                           s.icon.height(), 32, s.icon.width() * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    if (icon) {
      SDL_SetWindowIcon(window_, icon);  // SDL keeps its own copy
      SDL_FreeSurface(icon);
    } else {
      log::warn("window: the icon cannot be set: {}", SDL_GetError());
    }
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    if (error) *error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    // close() is not used here, so the window and the video reference are undone by hand; window_
    // must be null afterwards or close() would destroy it a second time.
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // -1 asks for adaptive sync, which swaps at once when a frame is late. Drivers without it
  // refuse, and plain sync with 1 is tried; vsync_ ends up true only if one was accepted.
  vsync_ = s.vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
  const char* driver = SDL_GetCurrentVideoDriver();
  // The offscreen driver accepts a swap interval but never waits on a screen.
  if (driver && std::strcmp(driver, "offscreen") == 0) vsync_ = false;
  fullscreen_ = s.fullscreen;
  // Needs the window in place, and must run before the first pointer event, because toDrawable()
  // scales by these sizes.
  refreshSize();

  log::info("window: {}x{} ({}x{} pixels), {}", windowW_, windowH_, drawableW_, drawableH_, GraphicsContext::describeCurrent());
  return true;
}

void Window::close() {
  // A window exists exactly while open() holds its video reference, so this test also keeps
  // SDL_QuitSubSystem matched to one init.
  if (!window_) return;
  // The context goes before the window it was made for.
  if (context_) SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  window_ = nullptr;
  context_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::refreshSize() {
  SDL_GetWindowSize(window_, &windowW_, &windowH_);
  SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
  // Without a usable drawable size, one pixel per window unit is assumed.
  if (drawableW_ <= 0 || drawableH_ <= 0) {
    drawableW_ = windowW_;
    drawableH_ = windowH_;
  }
}

glm::vec2 Window::toDrawable(int x, int y) const {
  const float rx = windowW_ > 0 ? float(drawableW_) / float(windowW_) : 1.0f;
  const float ry = windowH_ > 0 ? float(drawableH_) / float(windowH_) : 1.0f;
  // SDL counts y down from the top, Input up from the bottom. With a 400x300 window on 800x600
  // pixels, the mouse at (100, 50) becomes (200, 600 - 100) = (200, 500).
  return {float(x) * rx, float(drawableH_) - float(y) * ry};
}

void Window::setFullscreen(bool on) {
  if (!window_ || on == fullscreen_) return;
  // The flag follows only a switch that worked, so after a failure the next call with the same
  // value tries again.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
  refreshSize();
}

bool Window::pollEvents(Input& input) {
  // No window reads as closed, which lets a loop running on this result end.
  if (!window_) return false;
  // A close request only clears this; the rest of the queue is still handled, so releases that
  // follow it reach Input.
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // An event the pads take is finished here. Without pads_, controller events fall to the
    // default case and are dropped.
    if (pads_ && pads_->handle(e, input)) continue;
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_WINDOWEVENT:
        // Sizes are renewed at once, so pointer events later in the same queue are scaled by the
        // new ones.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) refreshSize();
        // Key releases may go to another window from now on, so everything held is let go here.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.loseFocus();
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) input.pointerDown(toDrawable(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) input.pointerUp(toDrawable(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION: input.pointerMove(toDrawable(e.motion.x, e.motion.y)); break;
      case SDL_KEYDOWN:
        // Held keys send repeats; letting them through would flip fullscreen again and again while
        // F11 is down.
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11) setFullscreen(!fullscreen_);
        // F11 is passed on as well, so the game sees it as an ordinary key too.
        input.keyDown(keyFrom(e.key.keysym.sym));
        break;
      case SDL_KEYUP: input.keyUp(keyFrom(e.key.keysym.sym)); break;
      default: break;
    }
  }
  return open;
}

void Window::swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace lh
