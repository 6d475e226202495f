#pragma once
// UIScene: a full-screen menu (main menu, shop, gameplay screen, win and lose screens). It
// shows itself by sliding its wiped parts in and popping its popped parts, and hides itself
// once its parts have slid out.

#include "game/interface/MenuBase.h"

namespace lh {

class UIScene : public MenuBase {
  LH_COMPONENT(UIScene, MenuBase)

 public:
  static void describe(FieldTable<UIScene>&) {}

  void On() override;
  void Off() override;
  // Slides one part to `targetPos` over `duration` (0 = wipeDuraton) after `delayTime`, then
  // leaves it active or not as `activeState` says (an inactive part made to appear is shown
  // first). Real time.
  void WipeButton(RectTransform& rectTransform, glm::vec2 targetPos, bool activeState, float duration,
                  float delayTime);
};

}  // namespace lh
