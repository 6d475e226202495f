/*
 * Switches a model's look through mode, which resolve() turns into the material to draw in place
 * of a part's own. flash() saves the mode and starts a countdown. update() runs that down and puts
 * the saved mode back at its end, as onDisable() does for a flash cut short.
 */
#include "engine/render/MaterialSet.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFields.h"

#include <vector>

namespace lh {

LH_DEFINE_COMPONENT(MaterialSet)

void MaterialSet::describe(FieldTable<MaterialSet>& f) {
  f.field("mode", &MaterialSet::mode)
      .field("hitFlash", &MaterialSet::hitFlash)
      .field("tinted", &MaterialSet::tinted)
      .field("flashSeconds", &MaterialSet::flashSeconds);
}

void MaterialSet::onEnable() {
  flashLeft_ = 0;
  // Renderers enabled before this set existed learn of it now.
  gameObject().forEachComponentInChildren<MeshRenderer>([this](MeshRenderer* r) { r->setMaterialSet(this); }, true);
}

void MaterialSet::onDisable() {
  if (flashLeft_ > 0) mode = modeBeforeFlash_;
  flashLeft_ = 0;
}

void MaterialSet::flash() {
  // Saved only when no flash is running; otherwise HitFlash itself would be saved and the model
  // would stay in it.
  if (flashLeft_ <= 0) modeBeforeFlash_ = mode;
  mode = MaterialMode::HitFlash;
  flashLeft_ = flashSeconds > 0 ? flashSeconds : 0.1f;
}

void MaterialSet::update() {
  if (flashLeft_ <= 0) return;
  flashLeft_ -= time().deltaTime;
  if (flashLeft_ <= 0) {
    flashLeft_ = 0;
    mode = modeBeforeFlash_;
  }
}

const Material& MaterialSet::resolve(const Material& own) const {
  static const MaterialTint kFlash = MaterialTint::hitFlash();
  switch (mode) {
    case MaterialMode::Normal: return own;
    case MaterialMode::HitFlash: return hitFlash ? *hitFlash : own.tinted(kFlash);
    case MaterialMode::Tinted: return tinted ? *tinted : own.tinted(tint);
  }
  // Reached only by a value outside the enum.
  return own;
}

}  // namespace lh
