/*
 * Scrolls by changing the content's anchoredPosition and then pulling it back wherever
 * clampOffset() finds a gap. Drags and wheel turns move the content at once through moveContent().
 * lateUpdate() meanwhile measures the drag's speed from how far the content moved since the last
 * frame, and uses that velocity_ for the glide once dragging_ is false. The normalized positions
 * express the same place as a share of the slack, the content's size less the window's.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Clock.h"

#include <algorithm>
#include <cmath>

namespace lh {

LH_DEFINE_COMPONENT(ScrollRect)

void ScrollRect::describe(FieldTable<ScrollRect>& f) {
  f.field("content", &ScrollRect::content)
      .field("viewport", &ScrollRect::viewport)
      .field("horizontal", &ScrollRect::horizontal)
      .field("vertical", &ScrollRect::vertical)
      .field("inertia", &ScrollRect::inertia)
      .field("decelerationRate", &ScrollRect::decelerationRate)
      .field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

const RectTransform* ScrollRect::window() const {
  if (const RectTransform* v = viewport.get()) return v;
  return gameObject().getComponent<RectTransform>();
}

bool ScrollRect::bounds(glm::vec2* cMin, glm::vec2* cMax, glm::vec2* vMin, glm::vec2* vMax) const {
  const RectTransform* view = window();
  const RectTransform* c = content.get();
  if (!view || !c) return false;
  UiFrame vf = view->frame();
  UiFrame cf = c->frame();
  glm::vec2 a, b;
  // Opposite corners go to the screen and back into window units; this fails when the window
  // cannot map screen points.
  if (!vf.toLocalPoint(cf.toScreenPoint(cf.min), &a) || !vf.toLocalPoint(cf.toScreenPoint(cf.max), &b)) return false;
  *cMin = glm::min(a, b);
  *cMax = glm::max(a, b);
  *vMin = vf.min;
  *vMax = vf.max;
  return true;
}

glm::vec2 ScrollRect::clampOffset() const {
  glm::vec2 cMin, cMax, vMin, vMax;
  if (!bounds(&cMin, &cMax, &vMin, &vMax)) return glm::vec2(0);
  glm::vec2 off(0);
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    float cSize = cMax[axis] - cMin[axis], vSize = vMax[axis] - vMin[axis];
    if (cSize <= vSize) {
      // Fits: pinned to the left edge, or to the top edge (y up: the max side).
      off[axis] = axis == 0 ? vMin.x - cMin.x : vMax.y - cMax.y;
    } else if (cMin[axis] > vMin[axis]) {
      // A window from 0 to 100 over content from 20 to 320 gives -20, which brings the low edges
      // together.
      off[axis] = vMin[axis] - cMin[axis];
    } else if (cMax[axis] < vMax[axis]) {
      off[axis] = vMax[axis] - cMax[axis];
    }
  }
  return off;
}

void ScrollRect::moveContent(glm::vec2 delta) {
  RectTransform* c = content.get();
  if (!c) return;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  // Moved first, because clampOffset() measures the content where it now stands. Adding its result
  // here relies on window units and the content's own units being the same.
  c->anchoredPosition += delta;
  glm::vec2 off = clampOffset();
  c->anchoredPosition += off;
  // Hitting an edge ends the glide along that axis.
  for (int axis = 0; axis < 2; ++axis)
    if (std::abs(off[axis]) > 1e-4f) velocity_[axis] = 0;
}

void ScrollRect::onBeginDrag(const PointerEvent&) {
  dragging_ = true;
  velocity_ = glm::vec2(0);
  // Starts the speed measurement at the present position, so movement from before the drag is not
  // counted.
  if (const RectTransform* c = content.get()) lastContentPos_ = c->anchoredPosition;
}

void ScrollRect::onDrag(const PointerEvent& e) {
  const RectTransform* view = window();
  if (!dragging_ || !view) return;
  UiFrame vf = view->frame();
  glm::vec2 now, before;
  // Both ends of the step are converted, so their difference is in window units, y up, whatever
  // the canvas scale.
  if (!vf.toLocalPoint(e.position, &now) || !vf.toLocalPoint(e.position - e.delta, &before)) return;
  moveContent(now - before);
}

void ScrollRect::onEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::onScroll(const PointerEvent& e) {
  glm::vec2 d = e.scrollDelta * scrollSensitivity;
  // Turning the wheel away from the user shows what lies above: the content moves down.
  moveContent(glm::vec2(-d.x, -d.y));
  // A wheel turn also ends a running glide, so the list stays where the turn put it.
  velocity_ = glm::vec2(0);
}

void ScrollRect::lateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  float dt = time().unscaledDeltaTime;
  // The speed below is a distance divided by dt, so a frame without elapsed time is skipped.
  if (dt <= 0) return;
  if (dragging_) {
    if (inertia) {
      // Smoothed speed of the drag, handed over to the glide when the finger lifts.
      glm::vec2 now = (c->anchoredPosition - lastContentPos_) / dt;
      // At dt = 0.02 a fifth of the difference is taken in; the cap of 1 stops a long frame from
      // overshooting. A finger held still feeds in zeros, so the speed fades before release.
      velocity_ += (now - velocity_) * std::min(1.0f, dt * 10);
    }
  } else if (glm::length(velocity_) > 0) {
    if (!inertia) {
      velocity_ = glm::vec2(0);
    } else {
      // Raising to dt makes the slowdown independent of frame rate: a rate of 0.25 leaves half the
      // speed after 0.5 s and a quarter after 1 s.
      velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
      // The decay alone would creep on for a long time, so below one unit per second it stops;
      // later frames then take the branch that closes gaps.
      if (glm::length(velocity_) < 1) velocity_ = glm::vec2(0);
      moveContent(velocity_ * dt);
    }
  } else {
    // Content that changed size (rows added) is brought back inside the window.
    glm::vec2 off = clampOffset();
    if (off != glm::vec2(0)) c->anchoredPosition += off;
  }
  lastContentPos_ = c->anchoredPosition;
}

void ScrollRect::onDisable() {
  dragging_ = false;
  // Otherwise the list would resume its old glide when enabled again.
  velocity_ = glm::vec2(0);
}

float ScrollRect::normalized(int axis) const {
  glm::vec2 cMin, cMax, vMin, vMax;
  if (!bounds(&cMin, &cMax, &vMin, &vMax)) return 1;
  // Content 300 high in a window of 100 has a slack of 200; with its low edge 50 below the
  // window's, the result is 50 / 200 = 0.25.
  float slack = (cMax[axis] - cMin[axis]) - (vMax[axis] - vMin[axis]);
  if (slack <= 0) return 1;
  // How far the view has travelled from the content's low edge (bottom or left).
  return std::clamp((vMin[axis] - cMin[axis]) / slack, 0.0f, 1.0f);
}

// The inverse of normalized(): with a slack of 200, n = 0.25 puts the content's low edge 50 below
// the window's. It works on an axis closed to dragging too, and does nothing when the content
// fits.
void ScrollRect::setNormalized(int axis, float n) {
  RectTransform* c = content.get();
  glm::vec2 cMin, cMax, vMin, vMax;
  if (!c || !bounds(&cMin, &cMax, &vMin, &vMax)) return;
  float slack = (cMax[axis] - cMin[axis]) - (vMax[axis] - vMin[axis]);
  if (slack <= 0) return;
  float want = vMin[axis] - std::clamp(n, 0.0f, 1.0f) * slack;  // the content's low edge
  c->anchoredPosition[axis] += want - cMin[axis];
  velocity_[axis] = 0;
}

float ScrollRect::verticalNormalizedPosition() const { return normalized(1); }
void ScrollRect::setVerticalNormalizedPosition(float n) { setNormalized(1, n); }
float ScrollRect::horizontalNormalizedPosition() const { return normalized(0); }
void ScrollRect::setHorizontalNormalizedPosition(float n) { setNormalized(0, n); }

}  // namespace lh
