#pragma once
// OutsideServices: the outside SDKs of the game in one place (advertisements, analytics,
// remote configuration, consent, attribution) with the device's link opener and network
// status. On a desktop each is a local stand-in configured by the settings file and writing
// its records into the data directory; a real SDK can take the place of one behind its
// interface. Installed in a world, its completions are handed over once a frame.

#include "engine/services/LinkOpener.h"
#include "engine/services/LocalAdMediation.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalAttribution.h"
#include "engine/services/LocalConsent.h"
#include "engine/services/LocalRemoteConfig.h"
#include "engine/services/NetworkReachability.h"
#include "engine/services/ServiceQueue.h"
#include "engine/services/ServiceSettings.h"

#include <memory>
#include <string>

namespace lh {

class World;

class OutsideServices {
 public:
  // The stand-ins for `settings`; their records go to `dataDir` (empty: nowhere).
  OutsideServices(ServiceSettings settings, const std::string& dataDir);
  // Settings read from (or first written to) `dataDir`.
  static std::shared_ptr<OutsideServices> fromDataDirectory(const std::string& dataDir);

  // Runs the services' completions at the end of each frame's update of `world`.
  static void install(World& world, std::shared_ptr<OutsideServices> services);

  const ServiceSettings& settings() const { return settings_; }
  ServiceQueue& queue() { return queue_; }

  AdMediation& ads() { return replacedAds_ ? *replacedAds_ : ads_; }
  // Puts another ad network (a real SDK, or a test's) in place of the stand-in.
  void replaceAds(std::unique_ptr<AdMediation> ads) { replacedAds_ = std::move(ads); }
  Analytics& analytics() { return analytics_; }
  RemoteConfig& remoteConfig() { return remoteConfig_; }
  Consent& consent() { return consent_; }
  Attribution& attribution() { return attribution_; }
  LinkOpener& linkOpener() { return linkOpener_; }
  const NetworkReachability& network() const { return network_; }

  // The stand-ins themselves, for the presenters and developer switches.
  LocalAdMediation& localAds() { return ads_; }
  LocalConsent& localConsent() { return consent_; }

 private:
  ServiceSettings settings_;
  ServiceQueue queue_;
  LocalAdMediation ads_;
  std::unique_ptr<AdMediation> replacedAds_;
  LocalAnalytics analytics_;
  LocalRemoteConfig remoteConfig_;
  LocalConsent consent_;
  LocalAttribution attribution_;
  LinkOpener linkOpener_;
  NetworkReachability network_;
};

}  // namespace lh
