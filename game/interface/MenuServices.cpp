/*
 * Gives menus one static place to ask for adverts, event logging, notices and sounds, whether or
 * not the service behind them exists. Without it, events and sounds are dropped and a notice goes
 * to the log.
 */
#include "game/interface/MenuServices.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/units/AudioManager.h"
#include "game/interface/NoticeController.h"
#include "game/services/OstrelBridge.h"
#include "game/services/RewardedEvent.h"

namespace lh {

// Without a bridge onComplete is discarded unrun and the player sees a notice instead, so callers
// must not count on it being called.
void MenuServices::ShowRewarded(std::function<void()> onComplete) {
  if (OstrelBridge* bridge = OstrelBridge::Instance())
    bridge->ShowRewarded(RewardedEvent(std::move(onComplete)));
  else
    Notice(kNoAdsNotice);
}

void MenuServices::LogEvent(const std::string& name) {
  if (OstrelBridge* bridge = OstrelBridge::Instance()) bridge->LogEvent(name);
}

void MenuServices::Notice(const std::string& text) {
  World* world = World::current();
  if (NoticeController* notices = world ? world->findObjectOfType<NoticeController>() : nullptr)
    notices->Notice(text);
  else
    log::info("Notice: {}", text);
}

void MenuServices::PlaySound(UISound sound) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound, false);
}

}  // namespace lh
