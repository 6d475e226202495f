/*
 * Brings analytics up in a chain of asynchronous steps: check the dependencies, log the app
 * opening, fetch the remote configuration, activate it, then read the coin rate switch into the
 * bridge. Each step starts from the callback of the one before, and a failure ends the chain with
 * a log line, leaving the bridge's value untouched.
 */
#include "game/services/AnalyticsManager.h"

#include "engine/core/Log.h"
#include "engine/services/OutsideServices.h"
#include "game/services/OstrelBridge.h"

namespace lh {

LH_DEFINE_COMPONENT(AnalyticsManager)

void AnalyticsManager::start() {
  // The services must be attached before start() runs; it does not try again later.
  if (!services_) {
    log::error("Analytics has no SDK attached");
    return;
  }
  Ref<AnalyticsManager> self(this);
  services_->analytics().checkAndFixDependencies([self](AnalyticsDependencies status) {
    AnalyticsManager* m = self.get();
    if (!m) return;
    m->dependencyStatus = status;
    if (status != AnalyticsDependencies::Available) {
      log::error("Could not resolve all analytics dependencies: {}", analyticsDependenciesName(status));
      return;
    }
    m->services_->analytics().logAppOpen();
    m->FetchDataAsync();
  });
}

void AnalyticsManager::FetchDataAsync() {
  log::info("Fetching data...");
  Ref<AnalyticsManager> self(this);
  services_->remoteConfig().fetch(0, [self](FetchTaskOutcome outcome) {
    if (AnalyticsManager* m = self.get()) m->FetchComplete(outcome);
  });
}

void AnalyticsManager::FetchComplete(FetchTaskOutcome outcome) {
  switch (outcome) {
    case FetchTaskOutcome::Canceled: log::info("Fetch canceled."); break;
    case FetchTaskOutcome::Faulted: log::info("Fetch encountered an error."); break;
    case FetchTaskOutcome::Completed: log::info("Fetch completed successfully!"); break;
  }
  // The outcome above is only logged. What happens next hangs on the last fetch status, so values
  // are activated only on Success.
  RemoteConfig& config = services_->remoteConfig();
  switch (config.lastFetchStatus()) {
    case LastFetchStatus::Success: {
      // Read once the fetched values are active: read earlier they would still be the defaults.
      Ref<AnalyticsManager> self(this);
      config.activate([self] {
        if (AnalyticsManager* m = self.get()) m->ReadValues();
      });
      break;
    }
    case LastFetchStatus::Failure:
      if (config.lastFailureReason() == FetchFailureReason::Throttled)
        log::info("Fetch throttled until {}", config.throttledEndTime());
      else
        log::info("Fetch failed for unknown reason");
      break;
    case LastFetchStatus::Pending: log::info("Latest Fetch call still pending."); break;
  }
}

void AnalyticsManager::ReadValues() {
  // The switch is stored as an integer: 0 is off, any other value on.
  const bool coinRate = services_->remoteConfig().getInt64(kRateAndReceive) != 0;
  // Without a bridge at this moment the value is dropped, not kept for later.
  if (OstrelBridge* bridge = OstrelBridge::Instance()) bridge->GetCoinRate = coinRate;
}

void AnalyticsManager::LogGameEvent(const std::string& eventName) {
  if (services_) services_->analytics().logEvent(eventName);
  // Logged locally even when no services are attached.
  log::info("log game event {}", eventName);
}

std::string AnalyticsManager::GetConfigData(const std::string& cfgName) {
  // Without services the result is an empty string, not an error.
  return services_ ? services_->remoteConfig().getString(cfgName) : std::string();
}

}  // namespace lh
