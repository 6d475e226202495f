#pragma once
// LandscapeLayout: how a screen laid out for a portrait phone is arranged on a landscape
// window, where its column would not fit the height: for each listed node, the rectangle it
// takes there (anchors, pivot, anchored position, size; the lists run in step). On a portrait
// screen the authored rectangles come back. A node the menus slide in and out owns its
// anchored position (the slide), so such nodes come last in `targets`, past the end of
// `anchoredPosition`, and only their anchors, pivot and size change.

#include "engine/core/TypeInfo.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace lh {

class LandscapeLayout : public Component {
  LH_COMPONENT(LandscapeLayout, Component)

 public:
  std::vector<Ref<RectTransform>> targets;
  std::vector<glm::vec2> anchorMin;         // fractions of the parent, one per target
  std::vector<glm::vec2> anchorMax;
  std::vector<glm::vec2> pivot;
  std::vector<glm::vec2> anchoredPosition;  // canvas units; may be shorter than `targets`
  std::vector<glm::vec2> sizeDelta;         // canvas units

  static void describe(FieldTable<LandscapeLayout>& f);

  // Whether the landscape arrangement is the one in place.
  bool Landscape() const { return landscape_; }
  void awake() override { Apply(); }
  void lateUpdate() override { Apply(); }

 private:
  struct Rect {
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  };
  void Apply();

  bool landscape_ = false;
  std::vector<Rect> authored_;  // the portrait rectangles, kept while the landscape ones are in place
};

}  // namespace lh
