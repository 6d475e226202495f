/*
 * Forwards static calls to hooks held in one shared object, created on first use; events and
 * notices pass through BattleHooks instead.
 */
#include "game/interface/InterfaceHooks.h"

#include "game/battle/BattleHooks.h"

namespace lh {

InterfaceHooks& InterfaceHooks::shared() {
  static InterfaceHooks hooks;
  return hooks;
}

void InterfaceHooks::ShowRewarded(std::function<void()> onComplete) {
  auto& show = shared().showRewarded;
  // Returning here drops `onComplete` without running it, so no reward follows.
  if (!show) {
    Notice(kNoAdsNotice);
    return;
  }
  show(std::move(onComplete));
}

void InterfaceHooks::LogEvent(const std::string& name) { BattleHooks::fire(BattleHooks::shared().logEvent, name); }

void InterfaceHooks::Notice(const std::string& text) { BattleHooks::fire(BattleHooks::shared().notice, text); }

}  // namespace lh
