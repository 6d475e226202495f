/*
 * Walks an ad unit through Idle, Loading, Ready, Showing and back to Idle, and tells the listener
 * of the steps through the service queue. Loading and showing work only once initialize() has
 * completed in the queue; before that both answer with kNotReady. The fill setting is read when a
 * load ends and when a show begins, so setFill() also affects a load already under way. The queued
 * calls hold a plain pointer to this object, which must outlive them.
 */
#include "engine/services/LocalAdMediation.h"

#include "engine/core/Log.h"

namespace lh {

LocalAdMediation::LocalAdMediation(ServiceQueue& queue, const ServiceSettings& settings)
    : queue_(queue),
      fill_(settings.adFill),
      loadDelay_(settings.adLoadDelay),
      watchSeconds_(settings.adWatchSeconds),
      revenueUsd_(settings.adRevenueUsd),
      networkName_(settings.adNetworkName) {}

void LocalAdMediation::initialize(std::function<void()> onInitialised) {
  if (initialized_ || initializing_) {
    log::warn("The ad network is already started");
    return;
  }
  if (sdkKey_.empty()) log::warn("The ad network is started without an SDK key");
  // Set at once, so a second call before the queue runs is turned away too; its callback is not
  // kept.
  initializing_ = true;
  queue_.post([this, cb = std::move(onInitialised)] {
    initializing_ = false;
    // Set before the callback, which can therefore start loading at once.
    initialized_ = true;
    if (cb) cb();
  });
}

// Looks up without inserting, so a unit never loaded reads as Idle.
LocalAdMediation::State LocalAdMediation::state(const std::string& adUnit) const {
  auto it = units_.find(adUnit);
  return it == units_.end() ? State::Idle : it->second;
}

bool LocalAdMediation::isRewardedReady(const std::string& adUnit) const {
  return initialized_ && state(adUnit) == State::Ready;
}

bool LocalAdMediation::showing() const {
  for (auto& [unit, s] : units_)
    if (s == State::Showing) return true;
  return false;
}

void LocalAdMediation::loadRewarded(const std::string& adUnit) {
  if (!initialized_) {
    queue_.post([this, adUnit] {
      if (listener_.loadFailed) listener_.loadFailed(adUnit, {kNotReady, "The ad network is not started"});
    });
    return;
  }
  // A unit that is loading, loaded or on screen already has its advertisement.
  if (state(adUnit) != State::Idle) return;
  units_[adUnit] = State::Loading;
  ++loadsStarted_;
  queue_.post(
      [this, adUnit] {
        if (state(adUnit) != State::Loading) return;
        if (fill_ == AdFill::FailLoad) {
          // Back to Idle before the listener hears, so that it may retry from inside the callback;
          // in another state loadRewarded() would return without doing anything.
          units_[adUnit] = State::Idle;
          if (listener_.loadFailed) listener_.loadFailed(adUnit, {kNoFill, "No fill"});
          return;
        }
        units_[adUnit] = State::Ready;
        if (listener_.loaded) listener_.loaded(adUnit);
      },
      loadDelay_);
}

void LocalAdMediation::showRewarded(const std::string& adUnit) {
  if (!isRewardedReady(adUnit)) {
    queue_.post([this, adUnit] {
      if (listener_.displayFailed) listener_.displayFailed(adUnit, {kNotReady, "No advertisement is loaded"});
    });
    return;
  }
  if (fill_ == AdFill::FailShow) {
    units_[adUnit] = State::Idle;  // the loaded advertisement is spent
    queue_.post([this, adUnit] {
      if (listener_.displayFailed) listener_.displayFailed(adUnit, {kDisplayFailed, "The advertisement could not display"});
    });
    return;
  }
  // Set before the queue runs, so a second show of the unit fails as not ready and a load is
  // ignored meanwhile.
  units_[adUnit] = State::Showing;
  queue_.post([this, adUnit] {
    if (listener_.displayed) listener_.displayed(adUnit);
    if (revenue_) revenue_(adUnit, AdImpression{networkName_, adUnit, kFormat, revenueUsd_});
  });
  // The presenter may answer at once or much later; only its first answer counts.
  auto done = std::make_shared<bool>(false);
  auto finished = [this, adUnit, done](bool watched) { finish(adUnit, watched, done); };
  if (presenter_) {
    presenter_(watchSeconds_, finished);
  } else {
    queue_.post([finished] { finished(true); }, watchSeconds_);
  }
}

void LocalAdMediation::finish(const std::string& adUnit, bool watched, std::shared_ptr<bool> done) {
  if (*done) return;
  *done = true;
  // Through the queue, so the notifications keep their order after "displayed".
  queue_.post([this, adUnit, watched] {
    // Idle first, so the reward or hidden callback can load the next advertisement for the same
    // unit.
    units_[adUnit] = State::Idle;
    if (watched && listener_.rewardReceived) listener_.rewardReceived(adUnit);
    if (listener_.hidden) listener_.hidden(adUnit);
  });
}

void LocalAdMediation::showConsentFlow() {
  if (consentFlow_) consentFlow_();
  else log::info("No consent form to show");
}

}  // namespace lh
