#include "game/startup/ServiceWiring.h"

#include "engine/core/World.h"
#include "engine/platform/services/LocalAnalytics.h"
#include "engine/platform/services/ServiceSettings.h"
#include "game/battle/BattleHooks.h"
#include "game/interface/InterfaceHooks.h"
#include "game/services/OstrelBridge.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace lh::test {
namespace {

class ServiceWiringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedInterface = InterfaceHooks::shared();
    savedBattle = BattleHooks::shared();
    BattleHooks::shared().notice = [this](const std::string& text) { notices.push_back(text); };
    world.makeCurrent();
  }
  void TearDown() override {
    InterfaceHooks::shared() = savedInterface;
    BattleHooks::shared() = savedBattle;
  }

  InterfaceHooks savedInterface;
  BattleHooks savedBattle;
  TempFolder dir;
  World world;
  std::vector<std::string> notices;
};

TEST_F(ServiceWiringTest, TheMenusHooksReachTheServicesOfTheDataFolder) {
  ServiceSettings s;
  s.adLoadDelay = 0.5f;
  s.adWatchSeconds = 2;
  s.remoteConfig = {{"rate_and_receive", "1"}};
  dir.write(ServiceSettings::kFileName, s.toJson());
  ASSERT_NE(ServiceWiring::wire(world, dir.path().string()), nullptr);
  InterfaceHooks& hooks = InterfaceHooks::shared();

  int granted = 0;
  hooks.showRewarded([&] { ++granted; });
  EXPECT_EQ(notices, std::vector<std::string>{"No ads available"}) << "nothing is loaded before start-up";

  world.stepSeconds(1);
  EXPECT_TRUE(hooks.getCoinRate());
  EXPECT_EQ(hooks.storeUrl, s.storePage + s.applicationId);
  hooks.showRewarded([&] { ++granted; });
  EXPECT_EQ(notices.size(), 1u);
  world.stepSeconds(1);
  EXPECT_EQ(granted, 0) << "granted only once the advertisement has run";
  world.stepSeconds(1.5f);
  EXPECT_EQ(granted, 1);

  BattleHooks::shared().logEvent("Pass level: Level_1 map: Map_1");
  std::ifstream in(dir.file(LocalAnalytics::kFileName));
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("\"Pass level: Level_1 map: Map_1\""), std::string::npos);
  EXPECT_NE(text.find("\"Show_Reward_ADS\""), std::string::npos);
}

}  // namespace
}  // namespace lh::test
