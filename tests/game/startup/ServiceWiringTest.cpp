/*
 * Checks that the hooks the menus and battles call reach the advertisement, settings and analytics
 * services once these are wired to a world and a data folder. Each test writes its settings file
 * into a temporary folder, wires the world to it, then steps simulated time past the load and
 * watch delays it chose. The hooks are shared by the whole process, so the fixture saves them
 * before a test and puts them back afterwards.
 */
#include "game/startup/ServiceWiring.h"

#include "engine/core/World.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/ServiceSettings.h"
#include "engine/storage/ResourceStore.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/GameController.h"
#include "game/services/AdCard.h"
#include "game/services/ConsentDialog.h"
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
    // This lambda holds the fixture's address, so the hook must not outlive the test; TearDown
    // puts the saved one back.
    BattleHooks::shared().notice = [this](const std::string& text) { notices.push_back(text); };
    world.makeCurrent();
  }
  void TearDown() override {
    ResourceStore::shared().unmount();  // for the tests that mount the content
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
  // Wiring is told only the folder, so the settings have to lie there under the expected name
  // beforehand.
  dir.write(ServiceSettings::kFileName, s.toJson());
  ASSERT_NE(ServiceWiring::wire(world, dir.path().string()), nullptr);
  InterfaceHooks& hooks = InterfaceHooks::shared();

  int granted = 0;
  hooks.showRewarded([&] { ++granted; });
  EXPECT_EQ(notices, std::vector<std::string>{"No ads available"}) << "nothing is loaded before start-up";

  // One second is past the 0.5 s load delay, so the next request finds an advertisement and adds
  // no second notice.
  world.stepSeconds(1);
  EXPECT_TRUE(hooks.getCoinRate());
  EXPECT_EQ(hooks.storeUrl, s.storePage + s.applicationId);
  hooks.showRewarded([&] { ++granted; });
  EXPECT_EQ(notices.size(), 1u);
  world.stepSeconds(1);
  EXPECT_EQ(granted, 0) << "granted only once the advertisement has run";
  // 1 s and 1.5 s make 2.5 s, past the 2 s watch time; the check between them fell halfway
  // through.
  world.stepSeconds(1.5f);
  EXPECT_EQ(granted, 1);

  BattleHooks::shared().logEvent("Pass level: Level_1 map: Map_1");
  std::ifstream in(dir.file(LocalAnalytics::kFileName));
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("\"Pass level: Level_1 map: Map_1\""), std::string::npos);
  // The test never logs this event itself; it comes from the rewarded requests above.
  EXPECT_NE(text.find("\"Show_Reward_ADS\""), std::string::npos);
}

// With the card of the real content: a battle under way stands still while the advertisement
// plays, and runs on once the card is closed, watched to the end or skipped.
TEST_F(ServiceWiringTest, ABattleWaitsBehindTheAdvertisementsCard) {
  ContentError error;
  ASSERT_TRUE(ResourceStore::shared().mount(std::string(LANEHOLD_SOURCE_DIR) + "/content", &error)) << error.text();
  world.system<UiSystem>().setScreenSize({576, 1024});
  ServiceSettings s;
  s.adLoadDelay = 0.25f;
  s.adWatchSeconds = 3;
  dir.write(ServiceSettings::kFileName, s.toJson());
  auto* game = world.createObject("Game")->addComponent<GameController>();
  ASSERT_NE(ServiceWiring::wire(world, dir.path().string()), nullptr);
  world.stepSeconds(0.1f);
  ConsentDialog* consent = world.findObjectOfType<ConsentDialog>();
  ASSERT_NE(consent, nullptr) << "the first start asks for consent";
  consent->Accept();  // then the advertisements start
  world.stepSeconds(1);
  for (bool watch : {true, false}) {
    SCOPED_TRACE(watch ? "watched" : "skipped");
    // Puts the battle under way, so that the Pause seen below can only come from the card.
    game->BackToGame();
    int granted = 0;
    InterfaceHooks::shared().showRewarded([&] { ++granted; });
    world.stepSeconds(0.1f);  // the card comes up
    EXPECT_EQ(game->GameState(), GameState::Pause);
    AdCard* card = world.findObjectOfType<AdCard>();
    ASSERT_NE(card, nullptr);
    if (watch) {
      // With the 0.1 s above this makes 3.6 s of a 3 s advertisement. The card then ends by
      // itself, without a call to Close.
      world.stepSeconds(3.5f);
    } else {
      world.stepSeconds(1);
      EXPECT_EQ(game->GameState(), GameState::Pause) << "still playing the advertisement";
      // Closed after about 1.1 s of 3: the battle resumes all the same, but the reward is not
      // granted.
      card->Close();
    }
    EXPECT_EQ(game->GameState(), GameState::Playing);
    EXPECT_EQ(granted, watch ? 1 : 0);
    world.stepSeconds(1);  // the next one loads
  }
  // Outside a battle (its end, the menus) the state is left alone.
  game->EndGame();
  // The wait again outlasts the 3 s advertisement, so a resume that ignored the earlier state
  // would show up here as Playing.
  InterfaceHooks::shared().showRewarded([] {});
  world.stepSeconds(3.5f);
  EXPECT_EQ(game->GameState(), GameState::EndGame);
}

}  // namespace
}  // namespace lh::test
