#pragma once
// ScrollRect: a window onto content larger than itself (a long list). Dragging moves the
// content along the allowed axes; let go, it glides on and slows down (inertia). The content
// never leaves a gap inside the window: content smaller than the window sits at its top
// (vertical) or left (horizontal) edge. The wheel scrolls too.
//
// The window is `viewport` (or this object's rectangle); `content` must be a child of the
// window, unrotated and unscaled, so both speak the same units. Put a Mask on the window to
// hide (and make untappable) the rows outside it. Movement runs on real time, so lists scroll
// while the game is paused.

#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace lh {

class ScrollRect : public Component, public PointerHandler {
  LH_COMPONENT(ScrollRect, Component)

 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;   // none = this object's rectangle
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second, 0..1
  float scrollSensitivity = 40;     // canvas units per wheel notch

  static void describe(FieldTable<ScrollRect>& f);

  // Canvas units per second the content is gliding at.
  glm::vec2 velocity() const { return velocity_; }
  void stopMovement() { velocity_ = glm::vec2(0); }
  bool isDragging() const { return dragging_; }
  // 0 = the content's bottom (vertical) / left (horizontal) edge in view, 1 = the other edge;
  // 1 for content that fits the window.
  float verticalNormalizedPosition() const;
  void setVerticalNormalizedPosition(float n);
  float horizontalNormalizedPosition() const;
  void setHorizontalNormalizedPosition(float n);

  // PointerHandler: a list takes drags and wheel turns, not presses.
  bool handlesPress() const override { return false; }
  bool handlesDrag() const override { return isActiveAndEnabled(); }
  void onBeginDrag(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onEndDrag(const PointerEvent& e) override;
  bool handlesScroll() const override { return isActiveAndEnabled(); }
  void onScroll(const PointerEvent& e) override;

  void lateUpdate() override;
  void onDisable() override;

 private:
  const RectTransform* window() const;
  // Content bounds and window bounds in the window's local units.
  bool bounds(glm::vec2* contentMin, glm::vec2* contentMax, glm::vec2* viewMin, glm::vec2* viewMax) const;
  // How far the content must move to close any gap (window units).
  glm::vec2 clampOffset() const;
  // Moves the content by `delta` window units along the allowed axes, then closes gaps.
  void moveContent(glm::vec2 delta);
  float normalized(int axis) const;
  void setNormalized(int axis, float n);

  glm::vec2 velocity_{0};
  glm::vec2 lastContentPos_{0};
  bool dragging_ = false;
};

}  // namespace lh
