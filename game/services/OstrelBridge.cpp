/*
 * Passes requests on to the companion or service that handles them and falls back to a harmless
 * answer when that one is absent. On the first frame start() runs the consent step, which later
 * starts the advertisements, then sets the frame rate and joins two settings into the store page's
 * address.
 */
#include "game/services/OstrelBridge.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/OutsideServices.h"
#include "game/services/AdsBridge.h"

namespace lh {

LH_DEFINE_COMPONENT(OstrelBridge)

void OstrelBridge::start() {
  if (GDPRScript* g = gdpr.get()) g->CallGDPR();
  else log::warn("The services have no consent step; the advertisements will not start");
  world().clock().targetFrameRate = kFrameRate;
  if (services_) url = services_->settings().storePage + services_->settings().applicationId;
}

bool OstrelBridge::ShowRewarded(std::optional<RewardedEvent> onCompleted, std::optional<RewardedEvent> onFailed) {
  AdsBridge* bridge = AdsBridge::instance();
  AdsManager* ads = bridge ? bridge->adsManager.get() : nullptr;
  // ShowReward's result picks the branch: true logs the event, while a refusal and a missing
  // manager both end in the kNoAds notice.
  if (ads && ads->ShowReward(std::move(onCompleted), std::move(onFailed))) {
    LogEvent(kShowRewardEvent);
  } else {
    if (!ads) log::warn("No advertisement manager is there to show a rewarded advertisement");
    if (notice) notice(kNoAds);
  }
  return true;
}

void OstrelBridge::LogEvent(const std::string& eventName) {
  if (AnalyticsManager* a = analytics.get()) a->LogGameEvent(eventName);
  else log::warn("No analytics to send \"{}\" to", eventName);
}

// Without analytics the result is an empty string, so callers need no null check.
std::string OstrelBridge::GetConfig(const std::string& cfgName) {
  AnalyticsManager* a = analytics.get();
  return a ? a->GetConfigData(cfgName) : std::string();
}

void OstrelBridge::RateGame() {
  if (!services_) return;
  const std::string page = url.empty() ? services_->settings().storePage + services_->settings().applicationId : url;
  if (!services_->linkOpener().open(page) && notice) notice(kNoStorePage);
}

void OstrelBridge::OnCornfirmAds() {
  if (services_) services_->ads().showConsentFlow();
}

// With no services attached the network counts as present; otherwise only NotReachable counts as
// offline.
bool OstrelBridge::HasInternet() const {
  if (!services_) return true;
  return services_->network().status() != NetworkReachability::Status::NotReachable;
}

}  // namespace lh
