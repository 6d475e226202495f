/*
 * Draws a world off the screen into a Picture, and reads back the window's own frame. The public
 * picture and PNG functions are thin wrappers round drawPicture, which borrows the context's
 * cached renderer, draws feeding cameras, then the chosen camera, then the interface, and reads
 * the pixels last. That order matters, as each step uses or draws over the result of the one
 * before. Failures travel up as an empty Picture, which writeShot turns into false.
 */
#include "engine/render/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/UiSystem.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <map>
#include <memory>

namespace lh {

// Keeps an already current context and makes an offscreen one only when there is none. The map is
// allocated once and never deleted, so no Renderer is destroyed during static teardown, when its
// context may be gone.
Renderer* screenshotRenderer() {
  std::string error;
  if (!SDL_GL_GetCurrentContext() && !GraphicsContext::makeOffscreenCurrent(&error)) {
    log::error("screenshot: {}", error);
    return nullptr;
  }
  // One renderer per context, kept for the run (contexts here live as long as the process).
  static std::map<void*, std::unique_ptr<Renderer>>* renderers = new std::map<void*, std::unique_ptr<Renderer>>();
  void* ctx = SDL_GL_GetCurrentContext();
  // The lookup inserts an empty slot for a new context. A failed init empties it again, so the
  // next call retries instead of returning a half-started renderer.
  auto& r = (*renderers)[ctx];
  if (!r) {
    r = std::make_unique<Renderer>();
    if (!r->init(&error)) {
      log::error("screenshot: the renderer cannot start: {}", error);
      r.reset();
      return nullptr;
    }
  }
  return r.get();
}

// Must run before the buffers are swapped, because the back buffer's content is undefined
// afterwards. It leaves framebuffer 0 bound.
Picture readDrawnFrame(int width, int height) {
  if (!SDL_GL_GetCurrentContext() || width <= 0 || height <= 0) return Picture();
  Picture img(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
  // OpenGL returns the bottom row first, while a Picture starts at the top.
  img.flipVertically();
  // The window shows no alpha: what is read is what the player sees, fully opaque.
  for (int i = 3; i < width * height * 4; i += 4) img.data()[i] = 255;
  return img;
}

namespace {

bool hasCanvas(World& world) {
  UiSystem* ui = world.findSystem<UiSystem>();
  return ui && !ui->canvases().empty();
}

Picture drawPicture(World& world, Camera* camera, int width, int height, int samples, bool withUi) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    log::error("screenshot: size {}x{} is out of range (1..8192)", width, height);
    return Picture();
  }
  Renderer* renderer = screenshotRenderer();
  if (!renderer) return Picture();
  RenderScene& scene = RenderScene::of(world);
  const bool ui = withUi && hasCanvas(world);
  if (!camera) camera = scene.mainCamera();
  // A missing camera is an error only when there is no interface to draw either.
  if (!camera && !ui) {
    log::error("screenshot: the scene has no camera");
    return Picture();
  }
  RenderTexture target(width, height, samples);
  if (camera) {
    // Cameras that draw into textures first, as a frame on screen would.
    std::vector<Camera*> feeders;
    for (Camera* c : scene.cameras.items())
      if (c != camera && c->targetTexture()) feeders.push_back(c);
    // Lowest depth first, with ties left in scene order: depths 2, 0, 0 are drawn as 0, 0, 2.
    std::stable_sort(feeders.begin(), feeders.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* c : feeders) renderer->renderCamera(world, *c, c->targetTexture().get(), c->targetTexture()->width(), c->targetTexture()->height());
    renderer->renderCamera(world, *camera, &target, width, height);
  } else if (target.bind()) {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    target.resolve();
  }
  if (ui) {
    UiRenderer* uiRenderer = UiRenderer::forCurrentContext();
    // Nothing is cleared here, so the interface lands over the camera's picture. The second
    // resolve brings it into what readPixels returns; without a UI renderer the picture comes back
    // without the interface.
    if (uiRenderer && target.bind()) {
      uiRenderer->drawWorld(world, width, height);
      target.resolve();
    }
  }
  Picture img = target.readPixels();
  if (img.empty()) log::error("screenshot: the picture could not be read back");
  return img;
}

// The size is used only for the log line.
bool writeShot(const Picture& img, int width, int height, const std::string& pngPath) {
  if (img.empty()) return false;
  if (!img.savePng(pngPath)) return false;
  log::info("screenshot: wrote {} ({}x{})", pngPath, width, height);
  return true;
}

}  // namespace

Picture renderToImage(World& world, Camera* camera, int width, int height, int samples) {
  return drawPicture(world, camera, width, height, samples, false);
}

bool renderScreenshot(World& world, Camera* camera, int width, int height, const std::string& pngPath) {
  return writeShot(renderToImage(world, camera, width, height, 4), width, height, pngPath);
}

Picture renderToImageWithUi(World& world, Camera* camera, int width, int height, int samples) {
  return drawPicture(world, camera, width, height, samples, true);
}

bool renderScreenshotWithUi(World& world, Camera* camera, int width, int height, const std::string& pngPath) {
  return writeShot(renderToImageWithUi(world, camera, width, height, 4), width, height, pngPath);
}

}  // namespace lh
