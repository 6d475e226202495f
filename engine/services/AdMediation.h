#pragma once
// AdMediation: the advertisement-mediation SDK as the game sees it: started with the
// publisher's key, it loads, checks and shows rewarded advertisements by ad-unit id and tells
// what happened through notifications, always on the main thread. It also owns the form in
// which an existing user reviews the consent choices.

#include <functional>
#include <string>

namespace lh {

// One paid impression, as the network reports it.
struct AdImpression {
  std::string networkName;  // the network that filled it
  std::string adUnitId;
  std::string adFormat;     // "REWARDED"
  double revenue = 0;       // US dollars, >= 0
};

struct AdError {
  int code = 0;
  std::string message;
};

// Notifications of the rewarded ad units; any may be left empty.
struct RewardedAdListener {
  std::function<void(const std::string& adUnit)> loaded;
  std::function<void(const std::string& adUnit, const AdError&)> loadFailed;
  std::function<void(const std::string& adUnit)> displayed;
  std::function<void(const std::string& adUnit, const AdError&)> displayFailed;
  std::function<void(const std::string& adUnit)> clicked;
  std::function<void(const std::string& adUnit)> rewardReceived;
  std::function<void(const std::string& adUnit)> hidden;
};

class AdMediation {
 public:
  virtual ~AdMediation() = default;

  virtual void setSdkKey(const std::string& key) = 0;
  // Starts the SDK; `onInitialised` runs once it is ready.
  virtual void initialize(std::function<void()> onInitialised) = 0;
  virtual bool isInitialized() const = 0;
  virtual void setRewardedListener(RewardedAdListener listener) = 0;
  // Every paid impression of any ad unit.
  virtual void setRevenueListener(std::function<void(const std::string& adUnit, const AdImpression&)> listener) = 0;

  virtual void loadRewarded(const std::string& adUnit) = 0;
  virtual bool isRewardedReady(const std::string& adUnit) const = 0;
  virtual void showRewarded(const std::string& adUnit) = 0;

  // The consent-management form for a user who answered before.
  virtual void showConsentFlow() = 0;
};

}  // namespace lh
