#pragma once
// ScriptedServices: the game's outside services in a test's world, built and connected the way
// the running game connects them: the local stand-ins over a scratch data folder, the
// advertisement manager behind its bridge, and the services facade with its analytics and
// consent companions. Only the edges belong to the test: the settings, how the player answers
// the advertisement card, and what the facade's notices are handed to. What the services
// recorded (analytics events, opened links) is read back from the folder.
//
// Header only: the support folder is built into test programs that do not link the services.

#include "engine/core/World.h"
#include "engine/services/OutsideServices.h"
#include "game/services/AdsBridge.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/GDPRScript.h"
#include "game/services/OstrelBridge.h"
#include "game/services/ServiceObjects.h"
#include "game/services/ServiceTypes.h"
#include "tests/support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lh::test {

class ScriptedServices {
 public:
  // How the player answers an advertisement card.
  enum class Card {
    Watch,  // watched to the end, at once
    Close,  // closed early, at once
    Hold,   // left on screen until the test calls finishCard
  };
  static constexpr const char* kOpenedLinks = "opened-links.txt";  // one line per link handed to the opener

  // Quick stand-ins: loads answer on the next frame, an advertisement runs one second, no
  // consent region, and links go to a recording opener instead of the desktop's browser.
  static ServiceSettings quickSettings() {
    ServiceSettings s;
    s.adLoadDelay = 0;
    s.adWatchSeconds = 1;
    s.consentRegion = false;
    return s;
  }

  // The services and the advertisement side in `world`; `withFacade` adds the facade and its
  // companions, its notices handed to `notice` as the game hands them to the player's notices.
  void build(World& world, ServiceSettings settings, std::function<void(const std::string&)> notice = {},
             bool withFacade = true) {
    registerServiceTypes();
    if (settings.linkOpener == ServiceSettings{}.linkOpener) settings.linkOpener = recordingOpener();
    services = std::make_shared<OutsideServices>(settings, dir.path().string());
    services->localAds().setPresenter([this](float, std::function<void(bool)> finished) {
      ++cardsShown;
      switch (answer) {
        case Card::Watch: return finished(true);
        case Card::Close: return finished(false);
        case Card::Hold: card_ = std::move(finished); return;
      }
    });

    const ServiceObjects made = ServiceObjects::build(world, services, std::move(notice), withFacade);
    ads = made.ads;
    bridge = made.bridge;
    analytics = made.analytics;
    gdpr = made.gdpr;
  }

  // Frames until the services have nothing left to answer and an advertisement is ready (the
  // consent step, the start of the advertisements, the first load, the remote values). False
  // after `frameLimit` frames.
  bool settle(World& world, int frameLimit = 20) {
    for (int i = 0; i < frameLimit; ++i) {
      if (services->queue().pending() == 0 && services->ads().isRewardedReady(ads->adUnitIdReward)) return true;
      world.step();
    }
    return false;
  }

  // The held card's answer: watched to the end or closed early; the close is handed over on
  // the frames after.
  bool cardOnScreen() const { return static_cast<bool>(card_); }
  void finishCard(World& world, bool watched) {
    if (!card_) return;
    auto f = std::move(card_);
    card_ = nullptr;
    f(watched);
    world.stepFrames(2);
  }

  std::vector<nlohmann::json> records(const char* file) const {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir.file(file));
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  // Every analytics event sent so far, by name, in order.
  std::vector<std::string> eventNames() const {
    std::vector<std::string> out;
    for (auto& r : records(LocalAnalytics::kFileName)) out.push_back(r["event"].get<std::string>());
    return out;
  }
  // The events the game itself sent: without the services' own records of the application's
  // start and of each advertisement shown and paid.
  std::vector<std::string> gameEvents() const {
    std::vector<std::string> out;
    for (std::string& e : eventNames())
      if (e != LocalAnalytics::kAppOpen && e != OstrelBridge::kShowRewardEvent && e != AdsManager::kImpressionEvent)
        out.push_back(std::move(e));
    return out;
  }
  int eventCount(const std::string& name) const {
    int n = 0;
    for (const std::string& e : eventNames()) n += e == name;
    return n;
  }
  // The links handed to the desktop's opener, once every opener has finished.
  std::vector<std::string> openedLinks() const {
    if (services) services->linkOpener().waitAll();
    std::vector<std::string> out;
    std::ifstream in(dir.file(kOpenedLinks));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

  Card answer = Card::Watch;
  int cardsShown = 0;  // advertisement cards put on screen
  TempFolder dir;      // the data folder the services read and write
  std::shared_ptr<OutsideServices> services;
  AdsManager* ads = nullptr;
  OstrelBridge* bridge = nullptr;
  AnalyticsManager* analytics = nullptr;
  GDPRScript* gdpr = nullptr;

 private:
  // An opener that writes each link it is given on a line of its own.
  std::string recordingOpener() const {
    const std::string script =
        dir.write("record-link.sh", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + dir.file(kOpenedLinks) + "'\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
  }

  std::function<void(bool)> card_;  // the advertisement on screen while the card is held
};

}  // namespace lh::test
