// The cheat panel of a --dev start on the real session, driven by F1 and taps on its buttons:
// each action leaves the profile, and the save stored from it, as the game's own rules do.

#include "tests/game/startup/DesktopFixture.h"

#include "game/battle/EnergyManager.h"
#include "game/battle/GameController.h"
#include "game/battle/Level.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Map.h"
#include "game/data/DateTime.h"
#include "game/startup/DeveloperPanel.h"


namespace lh::test {
namespace {

using DeveloperPanelTest = DesktopFixture;

// Boots the game with or without the cheat panel, opens it with F1, taps its buttons by object
// name and compares the live profile with the stored save. The buttons cannot be found while the
// panel is hidden, so F1 comes before any tap on them. Game time has to pass between a tap and a
// look at the save.
TEST_F(DeveloperPanelTest, TheCheatPanelComesWithDevOnlyAndF1ShowsAndHidesIt) {
  boot(false);
  press(Key::F1);
  EXPECT_EQ(game->world().findObject("DevCoins"), nullptr) << "a normal start has no cheat panel";

  boot(true);
  EXPECT_EQ(game->world().findObject("DevCoins"), nullptr) << "the panel waits for F1";
  press(Key::F1);
  EXPECT_NE(game->world().findObject("DevCoins"), nullptr);
  press(Key::F1);
  EXPECT_EQ(game->world().findObject("DevCoins"), nullptr);
}

TEST_F(DeveloperPanelTest, CoinsAreGivenThroughTheProfileAndStored) {
  boot(true);
  press(Key::F1);
  const int before = profile().Coin();
  ASSERT_TRUE(tap("DevCoins"));
  ASSERT_TRUE(tap("DevCoins"));
  game->world().stepSeconds(0.1f);  // a physics step stores the change
  EXPECT_EQ(profile().Coin(), before + 2 * DeveloperPanel::kCoinGift);
  // The fallback of -1 can never equal the expected sum, so a save without the key fails too.
  EXPECT_EQ(stored().value("coin", -1), before + 2 * DeveloperPanel::kCoinGift);
}

TEST_F(DeveloperPanelTest, TheChosenMapAndLevelArePlayedFromTheMainMenu) {
  boot(true);
  press(Key::F1);
  ASSERT_TRUE(tap("DevMap"));    // map 2
  ASSERT_TRUE(tap("DevLevel"));  // level 2
  ASSERT_TRUE(tap("DevLevel"));  // level 3
  ASSERT_TRUE(tap("DevJump"));
  ASSERT_TRUE(until(MenuName::RateUs, 5)) << "the game scene comes back with the main menu's greeting";
  Autoplay::closeGreetings(game->world());
  game->world().stepSeconds(1.5f);
  // Progress is one running number over all maps: the third level of map 2 is 9, which puts that
  // map's first level at 7. Level ids count from 0, hence Level2 below for the third level.
  EXPECT_EQ(profile().UserData().currentProgress, 9);
  EXPECT_EQ(stored().value("currentProgress", -1), 9);
  EXPECT_EQ(profile().GetCurrentProgressId().mapId, MapID::Map2);
  Level* level = LevelManager::Instance()->map()->curLv.get();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->id(), LevelID::Level2);
  ASSERT_TRUE(startBattle()) << "the jumped-to level is playable";
}

// Each result gets its own boot at progress 3, so a win must give 4 and a loss must leave 3. The
// button is tapped once on the main menu, where it must do nothing, and again in the battle; the
// panel stays open in between.
TEST_F(DeveloperPanelTest, ForcedResultsEndTheBattleAsTheGameWouldAndOnlyDuringOne) {
  struct Case {
    const char* button;
    MenuName screen;
    int progressAfter;
  };
  for (const Case& c : {Case{"DevWin", MenuName::Win, 4}, Case{"DevLose", MenuName::Lose, 3}}) {
    SCOPED_TRACE(c.button);
    boot(true, 3);
    press(Key::F1);
    ASSERT_TRUE(tap(c.button));
    game->world().stepSeconds(3);
    EXPECT_EQ(top(), MenuName::MainMenu) << "no battle runs: nothing to end";
    EXPECT_EQ(profile().UserData().currentProgress, 3);
    ASSERT_TRUE(startBattle());
    playWithBot(2);
    ASSERT_TRUE(tap(c.button));
    EXPECT_TRUE(until(c.screen, 5));
    EXPECT_EQ(profile().UserData().currentProgress, c.progressAfter);
  }
}

TEST_F(DeveloperPanelTest, InfiniteEnergyKeepsTheBarFullWhileUnitsArePlaced) {
  // The normal run is the control: its bar must drop, which shows that placing units costs energy
  // and that the full bar of the second run is the cheat's doing.
  for (bool infinite : {false, true}) {
    SCOPED_TRACE(infinite ? "infinite" : "normal");
    boot(true);
    press(Key::F1);
    if (infinite) ASSERT_TRUE(tap("DevEnergy"));
    press(Key::F1);  // the panel out of the way of the field
    ASSERT_TRUE(startBattle());
    int lowest = EnergyManager::Instance()->maxEnergy();
    for (int i = 0; i < 600; ++i) {
      // Energy is read after every short step, so a dip that refills soon afterwards still counts.
      playWithBot(Autoplay::kFrameSeconds);
      lowest = std::min(lowest, EnergyManager::Instance()->CurrentEnergy());
    }
    // Without a single tap by the bot, neither outcome below would prove anything.
    ASSERT_GT(game->bot().taps(), 0);
    if (infinite) {
      EXPECT_EQ(lowest, EnergyManager::Instance()->maxEnergy());
    } else {
      EXPECT_LT(lowest, EnergyManager::Instance()->maxEnergy());
    }
  }
}

TEST_F(DeveloperPanelTest, ResetGivesANewProfileAndStoresIt) {
  boot(true, 5);
  press(Key::F1);
  // The gift and the start at progress 5 move the profile away from a new one, so a reset that did
  // nothing would show.
  ASSERT_TRUE(tap("DevCoins"));
  const int fresh = PlayerProfile::NewProfile(DateTime::Now()).coin;
  ASSERT_TRUE(tap("DevReset"));
  game->world().stepSeconds(1);
  EXPECT_EQ(profile().UserData().currentProgress, 0);
  EXPECT_EQ(profile().Coin(), fresh);
  EXPECT_EQ(stored().value("currentProgress", -1), 0);
}

}  // namespace
}  // namespace lh::test
