#pragma once
// OstrelBridge: the one way game code reaches the outside services: rewarded advertisements,
// analytics events, remote configuration values, the store page, the consent choices and the
// network check. A persistent service; its companions AnalyticsManager and GDPRScript do the
// analytics and consent work, AdsManager (through AdsBridge) the advertisements.

#include "engine/core/TypeInfo.h"
#include "game/foundation/Singleton.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/GDPRScript.h"
#include "game/services/RewardedEvent.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace lh {

class OstrelBridge : public TravellerSingleton<OstrelBridge> {
  LH_COMPONENT(OstrelBridge, Component)

 public:
  static constexpr const char* kNoAds = "No ads available";
  static constexpr const char* kShowRewardEvent = "Show_Reward_ADS";
  static constexpr int kFrameRate = 60;

  std::string url;            // the game's store page, made on the first frame
  bool GetCoinRate = false;   // rating the game pays the rating reward (remote "rate_and_receive")
  bool isHaveGDPR = false;    // the consent rules ask for a privacy-options button
  Ref<AnalyticsManager> analytics;
  Ref<GDPRScript> gdpr;
  // Shows a short message to the player; start-up points it at the notices.
  std::function<void(const std::string&)> notice;

  static void describe(FieldTable<OstrelBridge>& f) {
    f.field("analytics", &OstrelBridge::analytics).field("gdpr", &OstrelBridge::gdpr);
  }

  void attach(std::shared_ptr<OutsideServices> services) { services_ = std::move(services); }

  // Always true: whether an advertisement ran is told only through the events, after it closes.
  // With none ready the player is told so and neither event runs.
  bool ShowRewarded(std::optional<RewardedEvent> onCompleted, std::optional<RewardedEvent> onFailed = std::nullopt);
  void LogEvent(const std::string& eventName);
  std::string GetConfig(const std::string& cfgName);
  // Opens the game's store page; false when there is no way to (no services, no opener).
  bool RateGame();
  void OnCornfirmAds();
  bool HasInternet() const;

  void start() override;

 private:
  std::shared_ptr<OutsideServices> services_;
};

}  // namespace lh
