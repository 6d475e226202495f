/*
 * Keeps a mesh part in its world's draw list while enabled and resolves its material through the
 * MaterialSet that onEnable() looks up and caches.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MaterialSet.h"
#include "engine/render/RenderFields.h"
#include "engine/render/RenderScene.h"

namespace lh {

LH_DEFINE_COMPONENT(MeshRenderer)

void MeshRenderer::describe(FieldTable<MeshRenderer>& f) {
  f.field("mesh", &MeshRenderer::mesh).field("material", &MeshRenderer::material).field("castShadows", &MeshRenderer::castShadows)
      .field("shadowOnly", &MeshRenderer::shadowOnly);
}

void MeshRenderer::onEnable() {
  still_ = {};
  set_ = gameObject().getComponentInParent<MaterialSet>();
  RenderScene::of(world()).meshRenderers.add(this, slot_);
}

// Lasts until the next onEnable(), which looks the set up again.
void MeshRenderer::setMaterialSet(MaterialSet* set) { set_ = set; }

void MeshRenderer::onDisable() { RenderScene::of(world()).meshRenderers.remove(slot_); }

const Material* MeshRenderer::drawMaterial() const {
  if (!material) return nullptr;
  // When the reference yields no set, the part's own material is used as it is.
  if (MaterialSet* s = set_.get()) return &s->resolve(*material);
  return material.get();
}

}  // namespace lh
