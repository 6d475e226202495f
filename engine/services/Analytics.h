#pragma once
// Analytics: the analytics SDK as the game sees it: a start-up dependency check, then named
// events, with or without parameters, and the predefined application-open event.

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace lh {

enum class AnalyticsDependencies : uint8_t { Available, UnavailableMissing, UnavailableOther };

const char* analyticsDependenciesName(AnalyticsDependencies status);

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double, int64_t> value;
};

class Analytics {
 public:
  virtual ~Analytics() = default;
  // Checks (and where it can, fixes) what the SDK needs; `done` runs on the main thread.
  virtual void checkAndFixDependencies(std::function<void(AnalyticsDependencies)> done) = 0;
  virtual void logEvent(const std::string& name) = 0;
  // Parameters are kept in the order given.
  virtual void logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
  virtual void logAppOpen() = 0;
};

}  // namespace lh
