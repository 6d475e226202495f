/*
 * Moves values from remote_ to fetched_ on a successful fetch and from there to active_ on
 * activate(); the getters read active_ alone. Both steps happen in the queue in the order they
 * were posted, so an activate() called right after fetch() still picks up its values.
 */
#include "engine/services/LocalRemoteConfig.h"

#include <charconv>
#include <chrono>
#include <ctime>

namespace lh {

LocalRemoteConfig::LocalRemoteConfig(ServiceQueue& queue, const ServiceSettings& settings)
    : queue_(queue), result_(settings.remoteFetch), remote_(settings.remoteConfig) {}

void LocalRemoteConfig::fetch(double /*maxCacheAgeSeconds*/, std::function<void(FetchTaskOutcome)> done) {
  status_ = LastFetchStatus::Pending;
  queue_.post([this, done = std::move(done)] {
    FetchTaskOutcome outcome = FetchTaskOutcome::Completed;
    switch (result_) {
      case RemoteFetchResult::Success:
        fetched_ = remote_;
        status_ = LastFetchStatus::Success;
        reason_ = FetchFailureReason::None;
        break;
      case RemoteFetchResult::Error:
        status_ = LastFetchStatus::Failure;
        reason_ = FetchFailureReason::Error;
        outcome = FetchTaskOutcome::Faulted;
        break;
      case RemoteFetchResult::Throttled: {
        status_ = LastFetchStatus::Failure;
        reason_ = FetchFailureReason::Throttled;
        outcome = FetchTaskOutcome::Faulted;
        // With 3600 seconds, a fetch throttled at 10:00:00 UTC gives a text ending in 11:00:00
        // UTC.
        const std::time_t until = std::chrono::system_clock::to_time_t(
            std::chrono::system_clock::now() + std::chrono::seconds(static_cast<int>(kThrottleSeconds)));
        std::tm utc{};
        gmtime_r(&until, &utc);
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
        throttledUntil_ = text;
        break;
      }
      // The task completes while the status stays Pending, so a caller has to look at both.
      case RemoteFetchResult::Pending:
        status_ = LastFetchStatus::Pending;
        break;
      case RemoteFetchResult::Canceled:
        status_ = LastFetchStatus::Failure;
        reason_ = FetchFailureReason::Error;
        outcome = FetchTaskOutcome::Canceled;
        break;
    }
    if (done) done(outcome);
  });
}

void LocalRemoteConfig::activate(std::function<void()> done) {
  queue_.post([this, done = std::move(done)] {
    // Merged key by key: a value activated earlier stays when the latest fetch lacks it.
    for (auto& [k, v] : fetched_) active_[k] = v;
    if (done) done();
  });
}

std::string LocalRemoteConfig::getString(const std::string& key) const {
  auto it = active_.find(key);
  return it == active_.end() ? std::string() : it->second;
}

int64_t LocalRemoteConfig::getInt64(const std::string& key) const {
  const std::string text = getString(key);
  int64_t value = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be a number in range: "12" gives 12, while "12.5", "+5" and a missing
  // key give 0.
  if (ec != std::errc() || p != text.data() + text.size()) return 0;
  return value;
}

}  // namespace lh
