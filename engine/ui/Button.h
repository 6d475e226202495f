#pragma once
// Button: a selectable that reports a click: the pointer went down and came up on it, and no
// drag was taken over by something else in between. What a click does is authored in
// content (onClick actions) or added by code (onClick listeners), or both.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiAction.h"

#include <vector>

namespace lh {

class Button : public Selectable {
  LH_COMPONENT(Button, Selectable)

 public:
  std::vector<UiAction> onClickActions;  // authored calls ("onClick" in content), made before the listeners
  UiEvent<> onClick;                     // listeners added by code; only while interactable and active

  static void describe(FieldTable<Button>& f);

  void onPointerClick(const PointerEvent& e) override;
  // Clicks as if tapped (keyboard shortcuts, scripted tests); only when interactable.
  void press();
};

}  // namespace lh
