/*
 * Builds interface nodes for the renderer tests by stacking components on world objects. Panels
 * are nodes with an Image added, and nodes hang under the canvas or under another panel, so the
 * canvas is made first. The returned pointers are to objects created through the world.
 */
#include "tests/engine/render/UiTestCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

namespace lh::test {

GameObject* makeCanvas(World& world, glm::vec2 reference) {
  registerUiTypes();
  world.makeCurrent();
  GameObject* o = world.createObject("Canvas");
  o->addComponent<Canvas>();
  // With a reference equal to the drawn size, 576 by 1024, a 400 by 300 panel at (0, 100) covers x
  // 88..488, y 262..562.
  o->addComponent<CanvasScaler>()->referenceResolution = reference;
  o->addComponent<RectTransform>();
  return o;
}

GameObject* makeNode(World& world, GameObject* parent, const char* name, glm::vec2 size, glm::vec2 at) {
  GameObject* o = world.createObject(name, parent ? &parent->transform() : nullptr);
  auto* rt = o->addComponent<RectTransform>();
  rt->sizeDelta = size;
  rt->anchoredPosition = at;
  return o;
}

GameObject* makePanel(World& world, GameObject* parent, const char* name, glm::vec2 size, glm::vec2 at, const PanelLook& look) {
  GameObject* o = makeNode(world, parent, name, size, at);
  Image* img = o->addComponent<Image>();
  img->colour = look.colour;
  img->sprite = look.sprite;
  img->cornerRadius = look.cornerRadius;
  img->shadow.colour = look.shadowColour;
  img->shadow.offset = look.shadowOffset;
  img->shadow.softness = look.shadowSoftness;
  // Origin 0 is a real choice, so only negatives leave the fill settings untouched; origin 2 with
  // fill 0.25 shows the quarter from top to right.
  if (look.pieOrigin >= 0) {
    img->fillMethod = FillMethod::Radial360;
    img->fillOrigin = look.pieOrigin;
    img->fillAmount = look.pieFill;
  }
  if (look.mask) o->addComponent<Mask>()->showMaskGraphic = false;
  return o;
}

}  // namespace lh::test
