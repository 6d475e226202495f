/*
 * Builds the services around one shared queue and hooks that queue into a world's frame, which is
 * what makes their callbacks run.
 */
#include "engine/services/OutsideServices.h"

#include "engine/core/World.h"

#include <filesystem>

namespace lh {
namespace {

// An empty directory has to stay an empty path; joining it would give a bare file name in the
// working directory.
std::string inData(const std::string& dataDir, const char* file) {
  return dataDir.empty() ? std::string() : (std::filesystem::path(dataDir) / file).string();
}

// Hands the services' completions over on the main thread, once a frame after the updates.
class ServicePump : public WorldSystem {
 public:
  std::shared_ptr<OutsideServices> services;
  void frame(World& world) override {
    if (services) services->queue().run(world.clock().unscaledTime);
  }
};

}  // namespace

// Members initialise in declaration order, so settings_ and queue_ exist before the services that
// take them; the parameter is already moved from by then.
OutsideServices::OutsideServices(ServiceSettings settings, const std::string& dataDir)
    : settings_(std::move(settings)),
      ads_(queue_, settings_),
      analytics_(queue_, inData(dataDir, LocalAnalytics::kFileName), settings_.analyticsAvailable),
      remoteConfig_(queue_, settings_),
      consent_(queue_, inData(dataDir, LocalConsent::kFileName), settings_.consentRegion),
      attribution_(queue_, inData(dataDir, LocalAttribution::kFileName)),
      linkOpener_(settings_.linkOpener),
      network_(settings_.network) {
  ads_.setConsentFlow([this] { consent_.showPrivacyOptionsForm(nullptr); });
}

std::shared_ptr<OutsideServices> OutsideServices::fromDataDirectory(const std::string& dataDir) {
  return std::make_shared<OutsideServices>(ServiceSettings::load(dataDir), dataDir);
}

void OutsideServices::install(World& world, std::shared_ptr<OutsideServices> services) {
  // The pump shares ownership, so the services live on while it holds them.
  world.system<ServicePump>().services = std::move(services);
}

}  // namespace lh
