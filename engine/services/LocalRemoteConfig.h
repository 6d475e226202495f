#pragma once
// LocalRemoteConfig: the stand-in remote configuration. The "remote" values are those of the
// settings file; how a fetch ends (success, error, throttled, pending, canceled) is a setting
// too, so the game's handling of each outcome can be seen.

#include "engine/services/RemoteConfig.h"
#include "engine/services/ServiceQueue.h"
#include "engine/services/ServiceSettings.h"

#include <map>

namespace lh {

class LocalRemoteConfig : public RemoteConfig {
 public:
  static constexpr double kThrottleSeconds = 3600;  // how long a throttled fetch keeps the client waiting

  LocalRemoteConfig(ServiceQueue& queue, const ServiceSettings& settings);

  void fetch(double maxCacheAgeSeconds, std::function<void(FetchTaskOutcome)> done) override;
  void activate(std::function<void()> done) override;
  LastFetchStatus lastFetchStatus() const override { return status_; }
  FetchFailureReason lastFailureReason() const override { return reason_; }
  std::string throttledEndTime() const override { return throttledUntil_; }
  std::string getString(const std::string& key) const override;
  int64_t getInt64(const std::string& key) const override;

 private:
  ServiceQueue& queue_;
  RemoteFetchResult result_;
  std::map<std::string, std::string> remote_;   // what the "server" holds
  std::map<std::string, std::string> fetched_;  // fetched, not yet active
  std::map<std::string, std::string> active_;   // what reads see
  LastFetchStatus status_ = LastFetchStatus::Pending;
  FetchFailureReason reason_ = FetchFailureReason::None;
  std::string throttledUntil_;
};

}  // namespace lh
