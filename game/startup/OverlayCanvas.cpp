/*
 * Builds simple interface pieces in code: make() gives the root canvas, and the other methods hang
 * panels, labels and buttons under an object passed in. A button is a panel with a Button
 * component and a label as its child, so changes to those two show in buttons as well.
 */
#include "game/startup/OverlayCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace lh {

GameObject* OverlayCanvas::make(World& world, const std::string& name, int sortOrder, bool scaled) {
  GameObject* root = world.createObject(name);
  root->addComponent<RectTransform>();
  root->addComponent<Canvas>()->sortOrder = sortOrder;
  // Without a scaler one canvas unit stays one screen pixel, which MenuFocus-style marks need; 0.5
  // weighs width and height equally.
  if (scaled) {
    CanvasScaler* scaler = root->addComponent<CanvasScaler>();
    scaler->referenceResolution = {576, 1024};
    scaler->matchWidthOrHeight = 0.5f;
  }
  root->setPersistent(true);
  return root;
}

Image* OverlayCanvas::panel(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset,
                            glm::vec2 size, glm::vec4 colour) {
  GameObject* o = parent.world().createObject(name, &parent.transform());
  auto* rt = o->addComponent<RectTransform>();
  // One point serves as anchor and pivot, so offsets run from the matching corner: anchor (1, 1)
  // with offset (-10, -10) sets the panel 10 units in from the parent's top right.
  rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
  rt->anchoredPosition = offset;
  rt->sizeDelta = size;
  Image* image = o->addComponent<Image>();
  image->colour = colour;
  image->cornerRadius = 6;
  return image;
}

Text* OverlayCanvas::label(GameObject& parent, const std::string& text, float fontSize) {
  GameObject* o = parent.world().createObject("Label", &parent.transform());
  // Stretched over the parent, the label needs no size of its own and follows the parent's.
  o->addComponent<RectTransform>()->stretch();
  Text* t = o->addComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->bestFit = true;
  t->colour = glm::vec4(1);
  return t;
}

Button* OverlayCanvas::button(GameObject& parent, const std::string& name, const std::string& text, glm::vec2 anchor,
                              glm::vec2 offset, glm::vec2 size, std::function<void()> onClick) {
  Image* back = panel(parent, name, anchor, offset, size, {0.18f, 0.32f, 0.62f, 1});
  GameObject& o = back->gameObject();
  Button* b = o.addComponent<Button>();
  b->onClick.add(std::move(onClick));
  label(o, text, 22);
  return b;
}

}  // namespace lh
