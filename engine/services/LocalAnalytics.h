#pragma once
// LocalAnalytics: the stand-in analytics SDK. Every event becomes one line of
// "analytics.jsonl" in the data directory: {"t": real seconds, "event": name, "params": {...}}.
// Whether the dependency check passes is a setting.

#include "engine/services/Analytics.h"
#include "engine/services/JsonLinesFile.h"
#include "engine/services/ServiceQueue.h"

namespace lh {

class LocalAnalytics : public Analytics {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr const char* kAppOpen = "app_open";

  LocalAnalytics(ServiceQueue& queue, std::string path, bool available);

  void checkAndFixDependencies(std::function<void(AnalyticsDependencies)> done) override;
  void logEvent(const std::string& name) override;
  void logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  void logAppOpen() override { logEvent(kAppOpen); }

  const std::string& path() const { return file_.path(); }

 private:
  ServiceQueue& queue_;
  JsonLinesFile file_;
  bool available_;
};

}  // namespace lh
