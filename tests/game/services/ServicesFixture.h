#pragma once
// A world with the outside services of a desktop build over a fresh data folder: the
// advertisement bridge and manager, and (when asked) the services facade with its analytics
// and consent companions. The stand-ins answer at once unless a test sets a delay; the
// advertisement card is held on screen until the test answers it by hand.

#include "engine/core/World.h"
#include "tests/support/ScriptedServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lh::test {

class ServicesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    registerServiceTypes();
    world.makeCurrent();
    stage.answer = ScriptedServices::Card::Hold;
  }

  static ServiceSettings quickSettings() { return ScriptedServices::quickSettings(); }

  // The services and the advertisement side; `withFacade` adds the facade and its companions.
  void start(const ServiceSettings& settings = quickSettings(), bool withFacade = false) {
    stage.build(world, settings, [this](const std::string& text) { notices.push_back(text); }, withFacade);
    services = stage.services;
    ads = stage.ads;
    bridge = stage.bridge;
  }

  // Starts the advertisements directly and waits for the first one to load.
  void startAds() {
    ads->InitAdsSdk();
    world.stepFrames(3);
  }

  // The card's answer: watched to the end or closed early; then the close is handed over.
  void finishCard(bool watched) {
    ASSERT_TRUE(stage.cardOnScreen()) << "no advertisement is on the card";
    stage.finishCard(world, watched);
  }

  std::vector<nlohmann::json> records(const char* file) const { return stage.records(file); }
  int eventCount(const std::string& name) const { return stage.eventCount(name); }

  ScriptedServices stage;  // before the world: the world's objects speak to it as they go
  TempFolder& dir = stage.dir;
  int& cardsShown = stage.cardsShown;
  World world;
  std::shared_ptr<OutsideServices> services;
  AdsManager* ads = nullptr;
  OstrelBridge* bridge = nullptr;
  std::vector<std::string> notices;
};

}  // namespace lh::test
