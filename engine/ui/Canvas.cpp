/*
 * Turns the screen size that UiSystem reports into the frame a whole interface tree is laid out
 * in. rootFrame() divides that size by scaleFactor(), so everything laid out in it works in canvas
 * units. Enabling and disabling the component adds it to and removes it from UiSystem.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"

namespace lh {

LH_DEFINE_COMPONENT(Canvas)

void Canvas::describe(FieldTable<Canvas>& f) { f.field("sortOrder", &Canvas::sortOrder); }

bool Canvas::isRootCanvas() const {
  for (const Transform* p = transform().parent(); p; p = p->parent())
    if (p->gameObject().getComponent<Canvas>()) return false;
  return true;
}

float Canvas::scaleFactor() const {
  glm::vec2 screen = world().system<UiSystem>().screenSize();
  const CanvasScaler* scaler = gameObject().getComponent<CanvasScaler>();
  return scaler && scaler->enabled() ? scaler->scaleFor(screen) : 1.0f;
}

UiFrame Canvas::rootFrame() const {
  glm::vec2 screen = world().system<UiSystem>().screenSize();
  float s = scaleFactor();
  // At scale 2 a 1152 x 2048 screen becomes 576 x 1024 units, from (-288, -512) to (288, 512).
  glm::vec2 size = screen / s;
  UiFrame f;
  // Canvas units, y up, origin at the centre -> pixels, y down, origin top-left.
  f.toScreen = glm::mat3(glm::vec3(s, 0, 0), glm::vec3(0, -s, 0), glm::vec3(screen * 0.5f, 1));
  f.min = -size * 0.5f;
  f.max = size * 0.5f;
  f.clip = {0, 0, screen.x, screen.y};
  return f;
}

void Canvas::onEnable() { world().system<UiSystem>().addCanvas(this); }
void Canvas::onDisable() { world().system<UiSystem>().removeCanvas(this); }

}  // namespace lh
