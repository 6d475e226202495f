/*
 * Switches a set of rectangles between their authored portrait values and the landscape lists when
 * the screen's orientation changes. Apply() runs on waking and in every late update, but does work
 * only when the wanted orientation differs from landscape_. Turning to landscape saves the current
 * rectangles in authored_ before overwriting them, and turning back writes them from there.
 */
#include "game/interface/LandscapeLayout.h"

#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"
#include "game/interface/CanvasAdapter.h"

#include <algorithm>

namespace lh {

LH_DEFINE_COMPONENT(LandscapeLayout)

void LandscapeLayout::describe(FieldTable<LandscapeLayout>& f) {
  f.field("targets", &LandscapeLayout::targets)
      .field("anchorMin", &LandscapeLayout::anchorMin)
      .field("anchorMax", &LandscapeLayout::anchorMax)
      .field("pivot", &LandscapeLayout::pivot)
      .field("anchoredPosition", &LandscapeLayout::anchoredPosition)
      .field("sizeDelta", &LandscapeLayout::sizeDelta);
}

void LandscapeLayout::Apply() {
  const glm::vec2 screen = world().system<UiSystem>().screenSize();
  const bool wanted = CanvasAdapter::IsLandscape(screen.x, screen.y);
  if (wanted == landscape_) return;
  const size_t n = targets.size();
  if (wanted) {
    // Sized to all targets, empty references included, so that index i means the same node here
    // and in the lists.
    authored_.assign(n, Rect{});
    for (size_t i = 0; i < n; ++i) {
      RectTransform* rt = targets[i].get();
      if (!rt) continue;
      authored_[i] = {rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition, rt->sizeDelta};
      // A list shorter than targets leaves the node's present value in place instead of reading
      // past the end.
      auto pick = [i](const std::vector<glm::vec2>& list, glm::vec2 fallback) { return i < list.size() ? list[i] : fallback; };
      rt->anchorMin = pick(anchorMin, rt->anchorMin);
      rt->anchorMax = pick(anchorMax, rt->anchorMax);
      rt->pivot = pick(pivot, rt->pivot);
      rt->anchoredPosition = pick(anchoredPosition, rt->anchoredPosition);
      rt->sizeDelta = pick(sizeDelta, rt->sizeDelta);
    }
  } else {
    for (size_t i = 0; i < std::min(n, authored_.size()); ++i)
      if (RectTransform* rt = targets[i].get()) {
        const Rect& r = authored_[i];
        rt->anchorMin = r.anchorMin;
        rt->anchorMax = r.anchorMax;
        rt->pivot = r.pivot;
        // With five targets and three anchored positions, nodes 3 and 4 keep the position they
        // have now: a menu slide may have moved them since the save.
        if (i < anchoredPosition.size()) rt->anchoredPosition = r.anchoredPosition;
        rt->sizeDelta = r.sizeDelta;
      }
  }
  landscape_ = wanted;
}

}  // namespace lh
