#pragma once
// RectTransform: an interface node's rectangle, laid out inside its parent's rectangle.
//
// The rectangle's corners are pinned to anchors: points of the parent rectangle given as
// fractions (0,0 = the parent's bottom-left, 1,1 = its top-right). With both anchors at one
// point the node has a fixed size (`sizeDelta`) and sits `anchoredPosition` away from that
// point; with anchors apart it stretches with the parent, `sizeDelta` then being what it has
// more (or, negative, less) than the span between the anchors. The pivot (fractions of the
// node's own rectangle) is the point that `anchoredPosition` places and that the node scales
// and turns about.
//
// The object's Transform still counts: its local scale (x, y) scales the node about the pivot,
// its rotation about Z turns it (degrees, counter-clockwise as seen), and its local position
// (x, y) adds to `anchoredPosition`. So transform tweens and shakes move interface objects too.
//
// Units are canvas units: pixels of the canvas's reference resolution, y up. Sibling order of
// the Transform is drawing order and the reverse of hit order: the last child is on top.
// Works under any parent rectangle; an object between two nodes that has no RectTransform
// passes its parent's rectangle through unchanged.

#include "engine/core/TypeInfo.h"
#include "engine/ui/UiFrame.h"

#include <glm/glm.hpp>

namespace lh {

class RectTransform : public Component {
  LH_COMPONENT(RectTransform, Component)

 public:
  glm::vec2 anchorMin{0.5f};        // fractions of the parent rectangle, usually 0..1
  glm::vec2 anchorMax{0.5f};        // fractions of the parent rectangle, >= anchorMin
  glm::vec2 pivot{0.5f};            // fractions of this rectangle
  glm::vec2 anchoredPosition{0.0f}; // canvas units from the anchor point to the pivot
  glm::vec2 sizeDelta{100.0f};      // canvas units; the size when the anchors meet

  static void describe(FieldTable<RectTransform>& f);

  // Where the node is this moment (walks up to its canvas). A node outside any canvas is laid
  // out in an empty rectangle at the screen origin.
  UiFrame frame() const;
  // The node's frame given its parent's.
  UiFrame frameUnder(const UiFrame& parent) const;
  // The frame of the nearest rectangle above `t` (its canvas at the top).
  static UiFrame parentFrameOf(const Transform& t);

  glm::vec2 size() const { return frame().size(); }           // canvas units
  UiRect screenRect() const { return frame().screenBounds(); } // screen pixels
  bool containsScreenPoint(glm::vec2 screen) const { return frame().containsScreenPoint(screen); }
  // Local units (origin at the pivot, y up); false when the node has no area on screen.
  bool screenToLocal(glm::vec2 screen, glm::vec2* local) const { return frame().toLocalPoint(screen, local); }
  glm::vec2 localToScreen(glm::vec2 local) const { return frame().toScreenPoint(local); }

  // The edges as offsets from the anchors (canvas units): bottom-left and top-right.
  glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1) - pivot); }
  void setOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax);
  // Stretches over the whole parent rectangle.
  void stretch();

  // Extra scale set by press feedback (Selectable); not authored, not copied.
  void setFeedbackScale(float s) { feedbackScale_ = s; }
  float feedbackScale() const { return feedbackScale_; }

 private:
  float feedbackScale_ = 1;
};

}  // namespace lh
