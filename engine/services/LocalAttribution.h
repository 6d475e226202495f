#pragma once
// LocalAttribution: the stand-in attribution SDK. Every recorded impression becomes one line
// of "attribution.jsonl" in the data directory, under the network's field names.

#include "engine/services/Attribution.h"
#include "engine/services/JsonLinesFile.h"
#include "engine/services/ServiceQueue.h"

namespace lh {

class LocalAttribution : public Attribution {
 public:
  static constexpr const char* kFileName = "attribution.jsonl";

  LocalAttribution(ServiceQueue& queue, std::string path);

  void preInit(const std::string& appKey) override { appKey_ = appKey; }
  void init(const std::string& appKey, const AttributionConfig& config, std::function<void(int)> onInit,
            std::function<void(int)> onAttribution) override;
  void recordAdImpression(const AttributionImpression& impression) override;

  bool started() const { return started_; }

 private:
  ServiceQueue& queue_;
  JsonLinesFile file_;
  std::string appKey_;
  bool started_ = false;
};

}  // namespace lh
