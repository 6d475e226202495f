/*
 * Tweens the pane's height to 0 or expandHeight and flips isExpand at once, before the tween has
 * ended.
 */
#include "game/interface/ToggleDropDownButton.h"

#include "engine/ui/UiTweens.h"

namespace lh {

LH_DEFINE_COMPONENT(ToggleDropDownButton)

void ToggleDropDownButton::Toggle() {
  RectTransform* p = pane.get();
  if (!p) return;
  uiTweens::sizeDeltaY(*p, isExpand ? 0.0f : expandHeight, kDuration);
  isExpand = !isExpand;
}

}  // namespace lh
