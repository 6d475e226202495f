#pragma once
// AnalyticsManager: the analytics and remote-configuration side of the services facade. On
// its first frame it checks the SDK's dependencies, sends the application-open event and
// fetches the remote configuration once, always anew, then copies the rating-reward switch
// ("rate_and_receive") into the facade. Until a fetch succeeds every remote value keeps its
// default.

#include "engine/core/TypeInfo.h"
#include "engine/services/Analytics.h"

#include <memory>
#include <string>

namespace lh {

class OutsideServices;
enum class FetchTaskOutcome : uint8_t;

class AnalyticsManager : public Component {
  LH_COMPONENT(AnalyticsManager, Component)

 public:
  static constexpr const char* kRateAndReceive = "rate_and_receive";

  // The SDK's answer to the dependency check; not available until it has answered.
  AnalyticsDependencies dependencyStatus = AnalyticsDependencies::UnavailableOther;

  static void describe(FieldTable<AnalyticsManager>&) {}

  void attach(std::shared_ptr<OutsideServices> services) { services_ = std::move(services); }

  void LogGameEvent(const std::string& eventName);
  std::string GetConfigData(const std::string& cfgName);

  void start() override;

 private:
  void FetchDataAsync();
  void FetchComplete(FetchTaskOutcome outcome);
  void ReadValues();

  std::shared_ptr<OutsideServices> services_;
};

}  // namespace lh
