/*
 * Builds the advertisement objects first and then, if asked, one facade object carrying the bridge
 * and its two companions. The same services object is handed to the world and to each component
 * that needs it. Component types are registered before the first one is added.
 */
#include "game/services/ServiceObjects.h"

#include "engine/core/World.h"
#include "engine/services/OutsideServices.h"
#include "game/services/AdsBridge.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/GDPRScript.h"
#include "game/services/OstrelBridge.h"
#include "game/services/ServiceTypes.h"

namespace lh {

ServiceObjects ServiceObjects::build(World& world, std::shared_ptr<OutsideServices> services,
                                     std::function<void(const std::string&)> notice, bool withFacade) {
  registerServiceTypes();
  OutsideServices::install(world, services);
  ServiceObjects made;
  GameObject* adsObject = world.createObject("AdsBridge");
  made.ads = adsObject->addComponent<AdsManager>();
  made.ads->attach(services);
  made.adsBridge = adsObject->addComponent<AdsBridge>();
  made.adsBridge->adsManager = made.ads;
  // Stopping here leaves the four facade pointers null and the notice unused.
  if (!withFacade) return made;
  made.facade = world.createObject("OstrelBridge");
  made.bridge = made.facade->addComponent<OstrelBridge>();
  made.analytics = made.facade->addComponent<AnalyticsManager>();
  made.gdpr = made.facade->addComponent<GDPRScript>();
  made.bridge->attach(services);
  made.analytics->attach(services);
  made.gdpr->attach(services);
  // OstrelBridge reaches its companions only through these two references; with gdpr empty its
  // start() would just warn and never call CallGDPR.
  made.bridge->analytics = made.analytics;
  made.bridge->gdpr = made.gdpr;
  made.bridge->notice = std::move(notice);
  return made;
}

}  // namespace lh
