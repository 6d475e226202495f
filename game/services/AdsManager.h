#pragma once
// AdsManager: the rewarded advertisements of the game. Once started (after the consent step)
// it keeps one rewarded advertisement loading or loaded, retrying failed loads after 2, 4, 8,
// 16, 32 and then every 64 seconds of game time; it shows one on request and, when the
// advertisement closes, runs the requester's completion event if the network granted the
// reward, its failure event otherwise. Every paid impression is reported to analytics
// ("ad_impression") and to the attribution network.

#include "engine/core/TypeInfo.h"
#include "game/services/RewardedEvent.h"

#include <memory>
#include <optional>
#include <string>

namespace lh {

class OutsideServices;
struct AdImpression;

class AdsManager : public Component {
  LH_COMPONENT(AdsManager, Component)

 public:
  static constexpr int kMaxBackOffExponent = 6;  // the retry delay stops growing at 2^6 = 64 s
  static constexpr const char* kImpressionEvent = "ad_impression";
  static constexpr const char* kCurrency = "USD";

  // Settings (see ServiceSettings): the publisher's keys and the mediation platform's name.
  std::string sdkKey;
  std::string adUnitIdReward;
  std::string attributionAppKey;
  std::string adPlatformName;

  int retryAttemptReward = 0;        // consecutive failed loads, >= 0
  bool rewardClosedFlag = false;     // the shown advertisement closed; its result is not yet delivered
  bool rewardCompletedFlag = false;  // the network granted the shown advertisement's reward
  std::optional<RewardedEvent> rvCompletetd;  // the current request's completion event
  std::optional<RewardedEvent> rvFailed;      // the current request's failure event

  static void describe(FieldTable<AdsManager>& f);

  // The services it talks to; without them it shows nothing.
  void attach(std::shared_ptr<OutsideServices> services);
  // Starts the ad network and the attribution network (once).
  void InitAdsSdk();
  // True if an advertisement was ready and is now on screen. While one is on screen a
  // further request is refused and the one showing keeps its requester.
  bool ShowReward(std::optional<RewardedEvent> onCompleted, std::optional<RewardedEvent> onFailed);

  bool started() const { return started_; }
  bool showing() const { return showing_; }
  // Seconds of game time of the retry now waiting, 0 when none.
  float pendingRetryDelay() const { return pendingRetry_; }

  void update() override { DeliverResult(); }

 private:
  void SubscribeRewarded();
  void LoadRewardedAd();
  void OnRevenuePaid(const std::string& adUnit, const AdImpression& impression);
  void DeliverResult();

  std::shared_ptr<OutsideServices> services_;
  bool started_ = false;
  bool showing_ = false;
  float pendingRetry_ = 0;
};

}  // namespace lh
