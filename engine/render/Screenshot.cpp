#include "engine/render/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/GraphicsContext.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <map>
#include <memory>

namespace lh {

Renderer* screenshotRenderer() {
  std::string error;
  if (!SDL_GL_GetCurrentContext() && !GraphicsContext::makeOffscreenCurrent(&error)) {
    log::error("screenshot: {}", error);
    return nullptr;
  }
  // One renderer per context, kept for the run (contexts here live as long as the process).
  static std::map<void*, std::unique_ptr<Renderer>>* renderers = new std::map<void*, std::unique_ptr<Renderer>>();
  void* ctx = SDL_GL_GetCurrentContext();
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

Image renderToImage(World& world, Camera* camera, int width, int height, int samples) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    log::error("screenshot: size {}x{} is out of range (1..8192)", width, height);
    return Image();
  }
  Renderer* renderer = screenshotRenderer();
  if (!renderer) return Image();
  RenderScene& scene = RenderScene::of(world);
  if (!camera) camera = scene.mainCamera();
  if (!camera) {
    log::error("screenshot: the scene has no camera");
    return Image();
  }
  // Cameras that draw into textures first, as a frame on screen would.
  std::vector<Camera*> feeders;
  for (Camera* c : scene.cameras.items())
    if (c != camera && c->targetTexture()) feeders.push_back(c);
  std::stable_sort(feeders.begin(), feeders.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  for (Camera* c : feeders) renderer->renderCamera(world, *c, c->targetTexture().get(), c->targetTexture()->width(), c->targetTexture()->height());

  RenderTexture target(width, height, samples);
  renderer->renderCamera(world, *camera, &target, width, height);
  Image img = target.readPixels();
  if (img.empty()) log::error("screenshot: the picture could not be read back");
  return img;
}

bool renderScreenshot(World& world, Camera* camera, int width, int height, const std::string& pngPath) {
  Image img = renderToImage(world, camera, width, height, 4);
  if (img.empty()) return false;
  if (!img.savePng(pngPath)) return false;
  log::info("screenshot: wrote {} ({}x{})", pngPath, width, height);
  return true;
}

}  // namespace lh
