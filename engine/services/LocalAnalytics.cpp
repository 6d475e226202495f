/*
 * Turns events into JSON records appended to a file, while the dependency check answers through
 * the queue.
 */
#include "engine/services/LocalAnalytics.h"

namespace lh {

LocalAnalytics::LocalAnalytics(ServiceQueue& queue, std::string path, bool available)
    : queue_(queue), file_(std::move(path)), available_(available) {}

void LocalAnalytics::checkAndFixDependencies(std::function<void(AnalyticsDependencies)> done) {
  const auto status = available_ ? AnalyticsDependencies::Available : AnalyticsDependencies::UnavailableMissing;
  queue_.post([done = std::move(done), status] {
    if (done) done(status);
  });
}

void LocalAnalytics::logEvent(const std::string& name) { logEvent(name, {}); }

void LocalAnalytics::logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  nlohmann::ordered_json record;
  // The queue's clock moves only in run(), so events logged between two runs carry the same time.
  record["t"] = queue_.now();
  record["event"] = name;
  if (!parameters.empty()) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // Visiting the variant keeps the value's own type in the JSON instead of turning it into text.
    for (auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    record["params"] = std::move(params);
  }
  file_.append(record);
}

}  // namespace lh
