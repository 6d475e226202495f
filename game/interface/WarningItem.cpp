/*
 * Flashes an icon with an endless fade and hides it by a timer; a new warning during the flash
 * restarts the fade and, while the component is active and enabled, the timer.
 */
#include "game/interface/WarningItem.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace lh {

LH_DEFINE_COMPONENT(WarningItem)

void WarningItem::ActiveWarning() {
  Image* i = icon.get();
  if (!i) return;
  tweens::kill(i->gameObject());
  i->setAlpha(1);
  i->gameObject().setActive(true);
  // At one second a fade, the three seconds hold out, back and out again. The loop has no end of
  // its own, so HideIcon must kill it.
  uiTweens::fade(*i, 0, kBlink).loops(-1, LoopType::Yoyo);
  if (isActiveAndEnabled()) {
    stopRoutine(hide_);
    hide_ = invoke([this] { HideIcon(); }, kShowFor);
  }
}

void WarningItem::HideIcon() {
  Image* i = icon.get();
  if (!i) return;
  tweens::kill(i->gameObject());
  i->setAlpha(1);  // the next warning starts fully visible
  i->gameObject().setActive(false);
}

}  // namespace lh
