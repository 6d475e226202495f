/*
 * Carries a rewarded advertisement from loading to its requester's event. attach() supplies the
 * services and keys, then InitAdsSdk() starts the networks, and once the ad network is ready the
 * listener is set and the first load asked for. ShowReward() stores the two events; the listener's
 * callbacks then only raise flags, and DeliverResult() turns those flags into a single event. It
 * is called both from the callbacks and on every update, and does nothing until the closed flag is
 * up.
 */
#include "game/services/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/services/OutsideServices.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace lh {

LH_DEFINE_COMPONENT(AdsManager)

// The keys are settings, never content: nothing here is loaded from or copied with a layout.
void AdsManager::describe(FieldTable<AdsManager>&) {}

// Must come before InitAdsSdk(), which hands the copied keys to the networks. Attaching null drops
// the services but leaves the earlier keys in place.
void AdsManager::attach(std::shared_ptr<OutsideServices> services) {
  services_ = std::move(services);
  if (!services_) return;
  const ServiceSettings& s = services_->settings();
  sdkKey = s.sdkKey;
  adUnitIdReward = s.adUnitIdReward;
  attributionAppKey = s.attributionAppKey;
  adPlatformName = s.adPlatformName;
}

void AdsManager::InitAdsSdk() {
  if (!services_) {
    log::error("The advertisements cannot start: no ad network is attached");
    return;
  }
  if (started_) {
    log::warn("The advertisements are already started");
    return;
  }
  started_ = true;
  log::info("Starting the advertisements (SDK key {}, rewarded unit {})", ServiceSettings::mask(sdkKey),
            ServiceSettings::mask(adUnitIdReward));
  // The callbacks hold a Ref instead of `this` and check it on each call, since they may arrive
  // after the component is gone.
  Ref<AdsManager> self(this);
  AdMediation& ads = services_->ads();
  ads.setSdkKey(sdkKey);
  ads.initialize([self] {
    if (AdsManager* m = self.get()) {
      // The listener goes in before the first load, so that load's outcome is not missed.
      m->SubscribeRewarded();
      m->LoadRewardedAd();
    }
  });

  Attribution& attribution = services_->attribution();
  attribution.preInit(attributionAppKey);
  AttributionConfig config;
  config.logEnabled = true;
  config.remoteSettings = true;
  attribution.init(
      attributionAppKey, config, [](int code) { log::info("Attribution started: {}", code); },
      [](int code) {
        if (code != 0) log::info("Attribution error: {}", code);
      });

  ads.setRevenueListener([self](const std::string& unit, const AdImpression& impression) {
    if (AdsManager* m = self.get()) m->OnRevenuePaid(unit, impression);
  });
}

void AdsManager::SubscribeRewarded() {
  Ref<AdsManager> self(this);
  RewardedAdListener l;
  l.loaded = [self](const std::string&) {
    if (AdsManager* m = self.get()) m->retryAttemptReward = 0;
  };
  l.loadFailed = [self](const std::string&, const AdError& error) {
    AdsManager* m = self.get();
    if (!m) return;
    ++m->retryAttemptReward;
    // The count is raised first, so the first failure waits 2^1 = 2 s and the third 2^3 = 8 s;
    // from the sixth on the exponent stays at 6. A successful load sets the count back to 0.
    const float delay = std::pow(2.0f, static_cast<float>(std::min(kMaxBackOffExponent, m->retryAttemptReward)));
    log::info("Rewarded advertisement failed to load ({} {}); next try in {} s", error.code, error.message, delay);
    m->pendingRetry_ = delay;
    m->invoke(
        [self] {
          if (AdsManager* again = self.get()) {
            again->pendingRetry_ = 0;
            again->LoadRewardedAd();
          }
        },
        delay);
  };
  l.displayFailed = [self](const std::string&, const AdError& error) {
    AdsManager* m = self.get();
    if (!m) return;
    log::warn("Rewarded advertisement failed to display ({} {})", error.code, error.message);
    // The request ends here: its requester hears of the failure, and a fresh one loads.
    if (m->showing_) {
      // A failed display counts as closed without reward, so DeliverResult() picks the failure
      // event.
      m->rewardCompletedFlag = false;
      m->rewardClosedFlag = true;
      m->DeliverResult();
    }
    m->LoadRewardedAd();
  };
  l.rewardReceived = [self](const std::string&) {
    // Only noted here; the requester hears of it when the advertisement closes.
    if (AdsManager* m = self.get()) m->rewardCompletedFlag = true;
  };
  l.hidden = [self](const std::string&) {
    AdsManager* m = self.get();
    if (!m) return;
    m->rewardClosedFlag = true;
    m->DeliverResult();
    m->LoadRewardedAd();
  };
  services_->ads().setRewardedListener(std::move(l));
}

void AdsManager::LoadRewardedAd() {
  if (services_) services_->ads().loadRewarded(adUnitIdReward);
}

void AdsManager::DeliverResult() {
  if (!rewardClosedFlag) return;
  // Lowered at once, so the next update does not deliver the same result again.
  rewardClosedFlag = false;
  showing_ = false;
  // Taken out first: a listener may well ask for the next advertisement.
  std::optional<RewardedEvent> run = rewardCompletedFlag ? std::move(rvCompletetd) : std::move(rvFailed);
  // Moving from an optional leaves it engaged, so both are reset; otherwise the old events would
  // linger into the next request.
  rvCompletetd.reset();
  rvFailed.reset();
  rewardCompletedFlag = false;
  LoadRewardedAd();
  // Runs last, when the flags and showing_ are already cleared, so a ShowReward() call made from
  // the event is not refused as a second one on screen.
  if (run) run->Invoke();
}

// When this returns false, neither event is run: the caller has to act on the result itself.
bool AdsManager::ShowReward(std::optional<RewardedEvent> onCompleted, std::optional<RewardedEvent> onFailed) {
  if (showing_) {
    log::info("Ad not ready: one is on screen");
    return false;
  }
  rewardClosedFlag = false;
  rewardCompletedFlag = false;
  if (services_ && services_->ads().isRewardedReady(adUnitIdReward)) {
    // Events and showing_ are set before the show call, so a callback arriving during that call
    // finds its request.
    rvCompletetd = std::move(onCompleted);
    rvFailed = std::move(onFailed);
    showing_ = true;
    log::info("Showing");
    services_->ads().showRewarded(adUnitIdReward);
    return true;
  }
  rvCompletetd.reset();
  rvFailed.reset();
  log::info("Ad not ready");
  return false;
}

void AdsManager::OnRevenuePaid(const std::string& adUnit, const AdImpression& impression) {
  if (!services_) return;
  services_->analytics().logEvent(kImpressionEvent, {{"ad_platform", adPlatformName},
                                                     {"ad_source", impression.networkName},
                                                     {"ad_unit_name", impression.adUnitId},
                                                     {"ad_format", impression.adFormat},
                                                     {"value", impression.revenue},
                                                     {"currency", std::string(kCurrency)}});
  AttributionImpression record;
  record.adPlatform = adPlatformName;
  // Attribution gets the platform name in lower case, analytics as configured. The unsigned char
  // matters because tolower() is undefined for negative values.
  std::transform(record.adPlatform.begin(), record.adPlatform.end(), record.adPlatform.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  record.mediationPlatform = impression.networkName;
  record.adAppId = attributionAppKey;
  record.adId = adUnit;
  record.adType = impression.adUnitId == adUnitIdReward ? 1 : 0;
  // Revenue of one impression scaled to a thousand: 0.002 becomes 2.
  record.adEcpm = impression.revenue * 1000;
  record.currencyType = kCurrency;
  record.isRendered = true;
  services_->attribution().recordAdImpression(record);
}

}  // namespace lh
