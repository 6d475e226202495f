/*
 * Builds the objects through which the game reaches its outside services, then points the shared
 * interface and battle hooks at them. One services object is attached to the advertisement
 * manager, the facade, the analytics and the consent component, so they work on the same instance.
 * The advertisement card and the consent dialog are optional children of the facade; where a
 * layout can be built, a presenter shows it and hands the result back through a callback. Hooks
 * that need the facade look it up at each call instead of holding a pointer.
 */
#include "game/startup/ServiceWiring.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/OutsideServices.h"
#include "engine/storage/ContentLoader.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/GameController.h"
#include "game/interface/InterfaceHooks.h"
#include "game/services/AdCard.h"
#include "game/services/AdsBridge.h"
#include "game/services/ConsentDialog.h"
#include "game/services/OstrelBridge.h"
#include "game/services/ServiceTypes.h"

namespace lh {
namespace {

constexpr const char* kAdCardLayout = "UI_AdCard";
constexpr const char* kConsentLayout = "UI_Consent";

// A copy of a layout under `parent`, hidden until used; nullptr when the content has none.
GameObject* buildLayout(World& world, const char* name, GameObject& parent) {
  // A missing layout is an accepted case and stays silent; one that is present but fails to load
  // is logged below. Callers get nullptr either way and set no presenter.
  if (!ResourceStore::shared().has(name)) return nullptr;
  ContentError error;
  GameObject* layout = world.system<ContentLoader>().getTemplate(world, name, &error);
  if (!layout) {
    log::error("{}", error.text());
    return nullptr;
  }
  return world.instantiate(*layout, &parent.transform(), false);
}

}  // namespace

GameObject* ServiceWiring::wire(World& world, const std::string& dataDir) {
  return wire(world, OutsideServices::fromDataDirectory(dataDir));
}

// `services` must not be null: its settings are read below even when neither layout exists.
GameObject* ServiceWiring::wire(World& world, std::shared_ptr<OutsideServices> services) {
  registerServiceTypes();
  OutsideServices::install(world, services);

  GameObject* adsObject = world.createObject("AdsBridge");
  auto* ads = adsObject->addComponent<AdsManager>();
  ads->attach(services);
  auto* adsBridge = adsObject->addComponent<AdsBridge>();
  adsBridge->adsManager = ads;

  GameObject* facade = world.createObject("OstrelBridge");
  auto* bridge = facade->addComponent<OstrelBridge>();
  auto* analytics = facade->addComponent<AnalyticsManager>();
  auto* gdpr = facade->addComponent<GDPRScript>();
  bridge->attach(services);
  analytics->attach(services);
  gdpr->attach(services);
  bridge->analytics = analytics;
  bridge->gdpr = gdpr;
  bridge->notice = [](const std::string& text) { InterfaceHooks::Notice(text); };

  // The advertisement plays on the card; without one (headless) it plays out unseen. As on a
  // phone, where the game stops while an advertisement plays, a running battle waits behind it.
  if (GameObject* cardObject = buildLayout(world, kAdCardLayout, *facade)) {
    Ref<AdCard> card(cardObject->getComponent<AdCard>());
    services->localAds().setPresenter([card](float seconds, std::function<void(bool)> finished) {
      AdCard* c = card.get();
      // The presenter may outlive the card, so a lost card still answers, as not watched, and the
      // caller is not left waiting.
      if (!c) return finished(false);
      GameController* game = GameController::Instance();
      // Remembered for the closing callback: a battle the player had already paused gives false
      // here, so it stays paused after the advertisement.
      const bool paused = game && game->GameState() == GameState::Playing;
      if (paused) game->PauseGame();
      c->Present(seconds, [paused, finished = std::move(finished)](bool watched) {
        // Only the pause the card made is lifted, and only if nothing ended the battle meanwhile.
        if (GameController* g = GameController::Instance(); paused && g && g->GameState() == GameState::Pause)
          g->BackToGame();
        finished(watched);
      });
    });
  }
  if (GameObject* dialogObject = buildLayout(world, kConsentLayout, *facade)) {
    Ref<ConsentDialog> dialog(dialogObject->getComponent<ConsentDialog>());
    services->localConsent().setPresenter([dialog](std::function<void(bool)> answered) {
      // With the dialog gone the question is answered as a refusal, so the callback still runs.
      if (ConsentDialog* d = dialog.get()) d->Ask(std::move(answered));
      else answered(false);
    });
  }

  InterfaceHooks& hooks = InterfaceHooks::shared();
  hooks.showRewarded = [](std::function<void()> onComplete) {
    if (OstrelBridge* b = OstrelBridge::Instance()) b->ShowRewarded(RewardedEvent(std::move(onComplete)));
    else InterfaceHooks::Notice(InterfaceHooks::kNoAdsNotice);
  };
  hooks.getCoinRate = [] {
    OstrelBridge* b = OstrelBridge::Instance();
    return b && b->GetCoinRate;
  };
  hooks.isHaveGDPR = [] {
    OstrelBridge* b = OstrelBridge::Instance();
    return b && b->isHaveGDPR;
  };
  hooks.onCornfirmAds = [] {
    if (OstrelBridge* b = OstrelBridge::Instance()) b->OnCornfirmAds();
  };
  // The captured pointer keeps the services alive for as long as this hook is set.
  hooks.openUrl = [services](const std::string& url) { services->linkOpener().open(url); };
  // Joined once, with no separator added: "page?id=" and "app" give "page?id=app". Later changes
  // to the settings do not reach it.
  hooks.storeUrl = services->settings().storePage + services->settings().applicationId;
  BattleHooks::shared().logEvent = [](const std::string& name) {
    if (OstrelBridge* b = OstrelBridge::Instance()) b->LogEvent(name);
  };
  return facade;
}

}  // namespace lh
