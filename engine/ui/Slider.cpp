/*
 * Keeps a number inside its limits, shows it by moving anchors and lets the pointer set it. A
 * pointer position becomes a fraction of the track, then a value, and goes through set, which
 * clamps, stores, redraws and then notifies. A value written straight into the field skips set:
 * the next refreshVisuals clamps it and sends no event.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace lh {

LH_DEFINE_COMPONENT(Slider)

void Slider::describe(FieldTable<Slider>& f) {
  f.field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("value", &Slider::value)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("direction", &Slider::direction)
      .field("fillRect", &Slider::fillRect)
      .field("handleRect", &Slider::handleRect);
}

float Slider::clampValue(float v) const {
  // NaN would pass through the clamp and, being unequal to itself, count as a change on each call.
  if (std::isnan(v)) v = minValue;
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

bool Slider::set(float v, bool notify) {
  v = clampValue(v);
  bool changed = v != value;
  value = v;
  refreshVisuals();
  if (changed && notify) onValueChanged.invoke(value);
  return changed;
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

float Slider::normalizedValue() const {
  if (minValue == maxValue) return 0;
  // Holds for reversed limits too: from 10 to 0, a value of 7.5 gives (7.5 - 10) / (0 - 10) =
  // 0.25.
  return std::clamp((clampValue(value) - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float n) { setValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::refreshVisuals() {
  value = clampValue(value);
  float n = normalizedValue();
  int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
  bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  if (RectTransform* fill = fillRect.get()) {
    // At n = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed; the handle's two anchors
    // meet at the moving edge.
    fill->anchorMin[axis] = reverse ? 1 - n : 0;
    fill->anchorMax[axis] = reverse ? 1 : n;
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->anchorMin[axis] = reverse ? 1 - n : n;
    handle->anchorMax[axis] = reverse ? 1 - n : n;
  }
}

void Slider::lateUpdate() {
  Selectable::lateUpdate();
  refreshVisuals();  // picks up values written straight into the field (tweens, content)
}

void Slider::setFromPointer(glm::vec2 screen) {
  // The track is the rectangle the fill (or handle) moves in.
  const RectTransform* track = nullptr;
  // The fill's parent wins over the handle's; with neither, the slider's own rectangle serves.
  for (const Ref<RectTransform>* r : {&fillRect, &handleRect})
    if (RectTransform* rt = r->get())
      if (Transform* p = rt->transform().parent())
        if ((track = p->gameObject().getComponent<RectTransform>())) break;
  if (!track) track = gameObject().getComponent<RectTransform>();
  if (!track) return;
  UiFrame f = track->frame();
  glm::vec2 local;
  if (!f.toLocalPoint(screen, &local)) return;
  int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
  float span = f.max[axis] - f.min[axis];
  if (span <= 0) return;
  float n = std::clamp((local[axis] - f.min[axis]) / span, 0.0f, 1.0f);
  // Right to left, a press a quarter of the way from the left gives 0.75.
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) n = 1 - n;
  setNormalizedValue(n);
}

void Slider::onPointerDown(const PointerEvent& e) {
  Selectable::onPointerDown(e);
  // Asked again because a listener of the press may have switched the control off. Press listeners
  // still see the old value, drag listeners the new one.
  if (isInteractable()) setFromPointer(e.position);
}

void Slider::onDrag(const PointerEvent& e) {
  if (isInteractable()) setFromPointer(e.position);
  Selectable::onDrag(e);
}

}  // namespace lh
