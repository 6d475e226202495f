/*
 * Computes where an interface node lies from its anchors, pivot and local transform. frame()
 * climbs through parentFrameOf() to the root canvas, and frameUnder() then places each node in its
 * parent's frame on the way back. No frame is cached, so a call sees the present values but costs
 * a walk up the tree.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"

#include <cmath>

namespace lh {

LH_DEFINE_COMPONENT(RectTransform)

void RectTransform::describe(FieldTable<RectTransform>& f) {
  f.field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("anchoredPosition", &RectTransform::anchoredPosition)
      .field("sizeDelta", &RectTransform::sizeDelta);
}

UiFrame RectTransform::parentFrameOf(const Transform& t) {
  for (const Transform* p = t.parent(); p; p = p->parent()) {
    const GameObject& go = p->gameObject();
    // Tested before the RectTransform, so an object with both a root canvas and a RectTransform
    // gives the whole screen.
    if (const Canvas* c = go.getComponent<Canvas>(); c && c->isRootCanvas()) return c->rootFrame();
    if (const RectTransform* rt = go.getComponent<RectTransform>()) return rt->frame();
  }
  UiFrame none;
  // With no canvas there is no screen to cut to, so the clip is made practically unbounded.
  none.clip = {-1e9f, -1e9f, 2e9f, 2e9f};
  return none;
}

UiFrame RectTransform::frame() const {
  if (const Canvas* c = gameObject().getComponent<Canvas>(); c && c->isRootCanvas()) return c->rootFrame();
  return frameUnder(parentFrameOf(transform()));
}

UiFrame RectTransform::frameUnder(const UiFrame& parent) const {
  const Transform& t = transform();
  glm::vec2 parentSize = parent.size();
  // In a parent 400 wide, anchors 0 and 1 with a sizeDelta of -20 give 380; anchors that meet
  // leave sizeDelta alone.
  glm::vec2 size = (anchorMax - anchorMin) * parentSize + sizeDelta;
  glm::vec2 anchorPoint = parent.min + (anchorMin + (anchorMax - anchorMin) * pivot) * parentSize;
  glm::vec2 pos = anchorPoint + anchoredPosition + glm::vec2(t.localPosition());
  float angle = glm::radians(t.localEulerAngles().z);
  glm::vec2 scale = glm::vec2(t.localScale()) * feedbackScale_;
  float c = std::cos(angle), s = std::sin(angle);
  // Columns: the local x and y axes (rotated, scaled) and the pivot's place in the parent.
  glm::mat3 local(glm::vec3(c * scale.x, s * scale.x, 0), glm::vec3(-s * scale.y, c * scale.y, 0), glm::vec3(pos, 1));
  UiFrame f;
  f.toScreen = parent.toScreen * local;
  // The pivot is the local origin, so scale and rotation act about it: width 100 with pivot 0.25
  // spans -25 to 75.
  f.min = -pivot * size;
  f.max = (glm::vec2(1) - pivot) * size;
  f.clip = parent.clip;
  f.alpha = parent.alpha;
  return f;
}

void RectTransform::setOffsets(glm::vec2 offMin, glm::vec2 offMax) {
  sizeDelta = offMax - offMin;
  // Uses the present pivot, so set the pivot first. Offsets 10 and -10 at pivot 0.5 give sizeDelta
  // -20 and position 0.
  anchoredPosition = offMin + sizeDelta * pivot;
}

void RectTransform::stretch() {
  anchorMin = glm::vec2(0);
  anchorMax = glm::vec2(1);
  sizeDelta = glm::vec2(0);
  anchoredPosition = glm::vec2(0);
}

}  // namespace lh
