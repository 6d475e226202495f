#include "engine/ui/Button.h"

#include "engine/ui/UiActions.h"

namespace lh {

LH_DEFINE_COMPONENT(Button)

void Button::describe(FieldTable<Button>& f) { f.field("onClick", &Button::onClickActions); }

void Button::onPointerClick(const PointerEvent&) { press(); }

void Button::press() {
  if (!isInteractable()) return;
  // A listener may destroy this button (closing its menu): keep what is needed first.
  Ref<Button> self(this);
  if (!onClickActions.empty()) {
    auto actions = onClickActions;
    UiActions::invokeAll(actions);
  }
  if (self) onClick.invoke();
}

}  // namespace lh
