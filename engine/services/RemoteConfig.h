#pragma once
// RemoteConfig: values the publisher can change without a new build. Fetched values only
// count once activated; reads before that give the defaults ("" and 0).

#include <cstdint>
#include <functional>
#include <string>

namespace lh {

// How the fetch task itself ended.
enum class FetchTaskOutcome : uint8_t { Completed, Faulted, Canceled };
// What the last fetch left behind.
enum class LastFetchStatus : uint8_t { Success, Failure, Pending };
enum class FetchFailureReason : uint8_t { None, Error, Throttled };

class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;
  // Fetches values newer than `maxCacheAgeSeconds` (0: always anew); `done` on the main thread.
  virtual void fetch(double maxCacheAgeSeconds, std::function<void(FetchTaskOutcome)> done) = 0;
  // Makes the fetched values current; `done` (may be empty) runs on the main thread after.
  virtual void activate(std::function<void()> done) = 0;
  virtual LastFetchStatus lastFetchStatus() const = 0;
  virtual FetchFailureReason lastFailureReason() const = 0;
  // When a throttled fetch may be tried again, as readable text.
  virtual std::string throttledEndTime() const = 0;
  virtual std::string getString(const std::string& key) const = 0;
  virtual int64_t getInt64(const std::string& key) const = 0;
};

}  // namespace lh
