/*
 * Combines the control's own flag, its active state and the canvas groups above it into one usable
 * test, and gates presses, look and listeners on it. Pointer events set or clear the pressed flag,
 * and refreshLook turns that flag into a tint and a scale. lateUpdate repeats refreshLook, so a
 * change in a group above shows without a call here.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace lh {

LH_DEFINE_COMPONENT(Selectable)

void Selectable::describe(FieldTable<Selectable>& f) {
  f.field("interactable", &Selectable::interactable)
      .field("transition", &Selectable::transition)
      .field("targetGraphic", &Selectable::targetGraphic)
      .field("normalColour", &Selectable::normalColour)
      .field("pressedColour", &Selectable::pressedColour)
      .field("disabledColour", &Selectable::disabledColour)
      .field("pressedScale", &Selectable::pressedScale);
}

bool Selectable::isInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::interactableAt(gameObject());
}

void Selectable::setInteractable(bool on) {
  interactable = on;
  if (!on) pressed_ = false;
  refreshLook();
}

Graphic* Selectable::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return gameObject().getComponent<Graphic>();
}

void Selectable::refreshLook() {
  bool usable = isInteractable();
  // A control that stops being usable while held forgets the press, so the later release sends no
  // up event.
  if (!usable) pressed_ = false;
  if (transition == SelectableTransition::ColourTint)
    if (Graphic* g = graphic()) g->setTint(!usable ? disabledColour : pressed_ ? pressedColour : normalColour);
  if (RectTransform* rt = gameObject().getComponent<RectTransform>())
    rt->setFeedbackScale(pressed_ && pressedScale > 0 ? pressedScale : 1.0f);
}

void Selectable::onDisable() {
  pressed_ = false;
  // Resets the scale alone; the tint stays as it was until refreshLook runs again on enabling.
  if (RectTransform* rt = gameObject().getComponent<RectTransform>()) rt->setFeedbackScale(1);
}

void Selectable::onPointerDown(const PointerEvent& e) {
  if (!isInteractable()) return;
  pressed_ = true;
  refreshLook();
  onPointerDownEvent.invoke(e);
}

void Selectable::onPointerUp(const PointerEvent& e) {
  // Read before it is cleared, so that a release without a press held here stays silent.
  bool was = pressed_;
  pressed_ = false;
  refreshLook();
  if (was && isInteractable()) onPointerUpEvent.invoke(e);
}

bool Selectable::handlesDrag() const {
  return !onBeginDragEvent.empty() || !onDragEvent.empty() || !onEndDragEvent.empty();
}

void Selectable::onBeginDrag(const PointerEvent& e) {
  if (isInteractable()) onBeginDragEvent.invoke(e);
}
void Selectable::onDrag(const PointerEvent& e) {
  if (isInteractable()) onDragEvent.invoke(e);
}
void Selectable::onEndDrag(const PointerEvent& e) {
  if (isInteractable()) onEndDragEvent.invoke(e);
}

}  // namespace lh
