/*
 * Answers both start callbacks with 0 from the queue, and appends each ad impression to a file as
 * a JSON record. Recording does not wait for init().
 */
#include "engine/services/LocalAttribution.h"

#include "engine/core/Log.h"

namespace lh {

LocalAttribution::LocalAttribution(ServiceQueue& queue, std::string path) : queue_(queue), file_(std::move(path)) {}

void LocalAttribution::init(const std::string& appKey, const AttributionConfig& /*config*/,
                            std::function<void(int)> onInit, std::function<void(int)> onAttribution) {
  // An empty stored key means there is nothing to compare with yet; the key given here wins either
  // way.
  if (!appKey_.empty() && appKey != appKey_) log::warn("The attribution key differs from the one it was prepared with");
  appKey_ = appKey;
  queue_.post([this, onInit = std::move(onInit), onAttribution = std::move(onAttribution)] {
    // Set first, so started() is already true inside both callbacks.
    started_ = true;
    if (onInit) onInit(0);
    if (onAttribution) onAttribution(0);  // a local install is attributed to no campaign
  });
}

void LocalAttribution::recordAdImpression(const AttributionImpression& i) {
  nlohmann::ordered_json record;
  record["t"] = queue_.now();
  record["ad_platform"] = i.adPlatform;
  record["mediation_platform"] = i.mediationPlatform;
  record["ad_appid"] = i.adAppId;
  record["ad_id"] = i.adId;
  record["ad_type"] = i.adType;
  record["ad_ecpm"] = i.adEcpm;
  record["currency_type"] = i.currencyType;
  record["is_rendered"] = i.isRendered;
  file_.append(record);
}

}  // namespace lh
