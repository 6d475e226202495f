#pragma once
// Attribution: the attribution SDK as the game sees it: started with the publisher's
// application key, it records every advertisement impression with its revenue.

#include <functional>
#include <string>

namespace lh {

struct AttributionConfig {
  bool logEnabled = false;
  bool remoteSettings = false;
};

// One impression, with the attribution network's own field names in the comments.
struct AttributionImpression {
  std::string adPlatform;         // ad_platform: the mediation platform, lower case
  std::string mediationPlatform;  // mediation_platform: the network that filled it
  std::string adAppId;            // ad_appid
  std::string adId;               // ad_id: the ad unit
  int adType = 0;                 // ad_type: 1 rewarded, 0 other
  double adEcpm = 0;              // ad_ecpm: revenue per thousand impressions, US dollars
  std::string currencyType;       // currency_type
  bool isRendered = false;        // is_rendered
};

class Attribution {
 public:
  virtual ~Attribution() = default;
  virtual void preInit(const std::string& appKey) = 0;
  // `onInit(code)` once started (0 = fine); `onAttribution(code)` when the install is attributed.
  virtual void init(const std::string& appKey, const AttributionConfig& config, std::function<void(int code)> onInit,
                    std::function<void(int code)> onAttribution) = 0;
  virtual void recordAdImpression(const AttributionImpression& impression) = 0;
};

}  // namespace lh
