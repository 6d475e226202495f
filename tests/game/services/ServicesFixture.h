#pragma once
// A world with the outside services of a desktop build over a fresh data folder: the
// advertisement bridge and manager, and (when asked) the services facade with its analytics
// and consent companions. The stand-ins answer at once unless a test sets a delay; the
// advertisement card is a recorder the test answers by hand.

#include "engine/core/World.h"
#include "engine/services/OutsideServices.h"
#include "game/services/AdsBridge.h"
#include "game/services/AdsManager.h"
#include "game/services/OstrelBridge.h"
#include "game/services/ServiceTypes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace lh::test {

class ServicesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    registerServiceTypes();
    world.makeCurrent();
  }

  // Quick stand-ins: loads answer on the next frame, no consent region.
  static ServiceSettings quickSettings() {
    ServiceSettings s;
    s.adLoadDelay = 0;
    s.adWatchSeconds = 1;
    s.consentRegion = false;
    return s;
  }

  // The services and the advertisement side; `withFacade` adds the facade and its companions.
  void start(const ServiceSettings& settings = quickSettings(), bool withFacade = false) {
    services = std::make_shared<OutsideServices>(settings, dir.path().string());
    OutsideServices::install(world, services);
    services->localAds().setPresenter([this](float, std::function<void(bool)> finished) {
      ++cardsShown;
      card = std::move(finished);
    });
    GameObject* adsObject = world.createObject("AdsBridge");
    ads = adsObject->addComponent<AdsManager>();
    ads->attach(services);
    adsObject->addComponent<AdsBridge>()->adsManager = ads;
    if (!withFacade) return;
    GameObject* facade = world.createObject("OstrelBridge");
    bridge = facade->addComponent<OstrelBridge>();
    auto* analytics = facade->addComponent<AnalyticsManager>();
    auto* gdpr = facade->addComponent<GDPRScript>();
    bridge->attach(services);
    analytics->attach(services);
    gdpr->attach(services);
    bridge->analytics = analytics;
    bridge->gdpr = gdpr;
    bridge->notice = [this](const std::string& text) { notices.push_back(text); };
  }

  // Starts the advertisements directly and waits for the first one to load.
  void startAds() {
    ads->InitAdsSdk();
    world.stepFrames(3);
  }

  // The card's answer: watched to the end or closed early; then the close is handed over.
  void finishCard(bool watched) {
    ASSERT_TRUE(card) << "no advertisement is on the card";
    auto f = std::move(card);
    card = nullptr;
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
  int eventCount(const std::string& name) const {
    int n = 0;
    for (auto& r : records(LocalAnalytics::kFileName)) n += r["event"] == name;
    return n;
  }

  TempFolder dir;
  World world;
  std::shared_ptr<OutsideServices> services;
  AdsManager* ads = nullptr;
  OstrelBridge* bridge = nullptr;
  std::function<void(bool)> card;  // the advertisement on screen, if any
  int cardsShown = 0;
  std::vector<std::string> notices;
};

}  // namespace lh::test
