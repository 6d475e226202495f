#pragma once
// LocalAdMediation: the stand-in ad network of a desktop build. One rewarded advertisement per
// ad unit can be loaded; whether loads fill, fail, or load but fail to show is a setting, so
// every path of the game's advertisement flow runs for real. Showing hands the advertisement
// to a presenter (the full-screen card with its countdown), which answers whether it was
// watched to the end; without a presenter an advertisement plays out by itself.
//
// Notifications of a shown advertisement, in order: displayed, the paid impression, then
// (watched to the end) reward received, and hidden.

#include "engine/services/AdMediation.h"
#include "engine/services/ServiceQueue.h"
#include "engine/services/ServiceSettings.h"

#include <map>
#include <memory>

namespace lh {

class LocalAdMediation : public AdMediation {
 public:
  static constexpr int kNoFill = 204;           // error code of a load that found no advertisement
  static constexpr int kNotReady = -24;         // error code of a show with nothing loaded
  static constexpr int kDisplayFailed = -23;    // error code of a show that could not display
  static constexpr const char* kFormat = "REWARDED";

  // Shows one advertisement for `seconds`; calls `finished(watchedToEnd)` exactly once.
  using Presenter = std::function<void(float seconds, std::function<void(bool watchedToEnd)> finished)>;

  LocalAdMediation(ServiceQueue& queue, const ServiceSettings& settings);

  void setSdkKey(const std::string& key) override { sdkKey_ = key; }
  void initialize(std::function<void()> onInitialised) override;
  bool isInitialized() const override { return initialized_; }
  void setRewardedListener(RewardedAdListener listener) override { listener_ = std::move(listener); }
  void setRevenueListener(std::function<void(const std::string&, const AdImpression&)> listener) override {
    revenue_ = std::move(listener);
  }
  void loadRewarded(const std::string& adUnit) override;
  bool isRewardedReady(const std::string& adUnit) const override;
  void showRewarded(const std::string& adUnit) override;
  void showConsentFlow() override;

  void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
  void setConsentFlow(std::function<void()> flow) { consentFlow_ = std::move(flow); }
  // Changes what the network does from now on (a developer's switch, and tests).
  void setFill(AdFill fill) { fill_ = fill; }
  AdFill fill() const { return fill_; }
  int loadsStarted() const { return loadsStarted_; }
  bool showing() const;

 private:
  enum class State { Idle, Loading, Ready, Showing };
  State state(const std::string& adUnit) const;
  void finish(const std::string& adUnit, bool watched, std::shared_ptr<bool> done);

  ServiceQueue& queue_;
  AdFill fill_;
  float loadDelay_;
  float watchSeconds_;
  double revenueUsd_;
  std::string networkName_;
  std::string sdkKey_;
  bool initializing_ = false;
  bool initialized_ = false;
  int loadsStarted_ = 0;
  std::map<std::string, State> units_;
  RewardedAdListener listener_;
  std::function<void(const std::string&, const AdImpression&)> revenue_;
  Presenter presenter_;
  std::function<void()> consentFlow_;
};

}  // namespace lh
