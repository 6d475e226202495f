/*
 * Sets up one hidden window and its GL context on the first request and makes them current again
 * on later ones. Window, context and any failure text live in function statics, so the outcome of
 * the first attempt holds for the whole process.
 */
#include "engine/render/GraphicsContext.h"

#include "engine/render/Gl.h"

#include <SDL2/SDL.h>

namespace lh {

void GraphicsContext::requestCoreProfile() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

bool GraphicsContext::makeOffscreenCurrent(std::string* error) {
  // Kept for the whole run: tests and screenshots come and go, the context stays.
  static SDL_Window* window = nullptr;
  static SDL_GLContext context = nullptr;
  static std::string failure;
  // Another context may have become current since the last call, so this one is bound again.
  if (context) return SDL_GL_MakeCurrent(window, context) == 0;
  // A failed setup is not tried again; later callers get the first reason.
  if (!failure.empty()) {
    if (error) *error = failure;
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    failure = std::string("no video: ") + SDL_GetError();
    if (error) *error = failure;
    return false;
  }
  // SDL reads these attributes when the window and context are created, so they must be set before
  // both.
  requestCoreProfile();
  window = SDL_CreateWindow("lanehold offscreen", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (window) context = SDL_GL_CreateContext(window);
  if (!context) {
    // The error text is taken before the window is destroyed, as further SDL calls may replace it.
    failure = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
    if (error) *error = failure;
    return false;
  }
  return SDL_GL_MakeCurrent(window, context) == 0;
}

std::string GraphicsContext::describeCurrent() {
  // glGetString needs a current context, so this is checked first.
  if (!SDL_GL_GetCurrentContext()) return "no GL context";
  const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return std::string("OpenGL ") + (v ? v : "?") + " | " + (r ? r : "?");
}

}  // namespace lh
