/*
 * Picks the main camera and the sun from the lists that components join while enabled.
 */
#include "engine/render/RenderScene.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace lh {

Camera* RenderScene::mainCamera() const {
  Camera* best = nullptr;
  for (Camera* c : cameras.items()) {
    // A camera that draws into a texture is passed over even when it carries the tag.
    if (c->targetTexture()) continue;
    if (c->gameObject().compareTag("MainCamera")) return c;
    if (!best || c->depth > best->depth) best = c;
  }
  return best;
}

Light* RenderScene::sun() const { return lights.items().empty() ? nullptr : lights.items().front(); }

}  // namespace lh
