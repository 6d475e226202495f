// The bot's shopping on the real content: what a saving player buys next for a given save, and
// a visit to the shop that does it through the shop's own cards and buttons.

#include "tests/game/startup/FlowFixture.h"

#include "game/battle/Level.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Map.h"
#include "game/battle/UnitManager.h"
#include "game/data/PlayerProfile.h"
#include "game/data/PlayerUnitConfig.h"
#include "game/startup/AutoplayShopper.h"
#include "game/units/Turret.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace lh::test {
namespace {

using AutoplayShopperTest = FlowFixture;
using Step = AutoplayShopper::Step;

// Puts a save together for each row and asks only for the decision; nothing is bought or equipped.
// The order tested is: free swaps first, then the cheapest step the coins allow, otherwise save.
TEST_F(AutoplayShopperTest, TheNextStepIsTheFreeSwapThenTheCheapestStepThatMakesTheSquadStronger) {
  bootAt(0);
  PlayerProfile& profile = *PlayerProfile::Instance();
  const PlayerUnitConfig& config = *profile.playerUnitConfig();
  const std::vector<UnitType> basic{UnitType::P_Barrie, UnitType::P_PunchCombo, UnitType::P_AkShoot};
  const std::vector<UnitType> full{UnitType::P_Barrie, UnitType::P_PunchCombo, UnitType::P_AkShoot, UnitType::P_Goku,
                                   UnitType::P_Saitama};
  // Level 1 has the price of buying a unit, and a higher level the price of the upgrade that
  // reaches it.
  auto price = [&](UnitType kind, int level) { return static_cast<int>(config.GetPlayerDataDetail(kind, level)->price); };
  // Levels for units that cannot be upgraded any further, which takes their upgrades out of the
  // choice.
  auto maxed = [&](const std::vector<UnitType>& kinds) {
    std::map<UnitType, int> levels;
    for (UnitType k : kinds) levels[k] = profile.GetPlayerUnitMaxLevel(k);
    return levels;
  };
  struct Case {
    const char* what;
    int coins;
    std::vector<UnitType> owned, equipped;
    std::map<UnitType, int> levels;
    Step want;
  };
  // A copy, taken before the loop starts to overwrite the profile.
  const std::vector<UnitType> ownedAtStart = profile.UserData().obtainUnits;  // the heroes every player owns too
  std::vector<UnitType> withSwat = ownedAtStart;
  withSwat.push_back(UnitType::P_Swat);
  // The wanted step lists the action, the unit, the unit that leaves and the price. Count as the
  // leaving unit means that nobody leaves, and an empty step means save. Empty levels stand for
  // units at level 1. In the second row the coins are one short of Barrie's upgrade. In the fifth
  // Barrie is at its top level and is still the one to make room for Swat.
  const Case cases[] = {
      {"owned heroes on the bench go in first, the best first", 0, ownedAtStart, basic, {}, {Step::Equip, UnitType::P_Saitama}},
      {"a full squad and too few coins for any step: save", price(UnitType::P_Barrie, 2) - 1, ownedAtStart, full, {}, {}},
      {"the cheapest upgrade of the squad", 5000, ownedAtStart, full, {},
       {Step::Upgrade, UnitType::P_Barrie, UnitType::Count, price(UnitType::P_Barrie, 2)}},
      {"a kind won on the wheel takes the weakest's place", 0, withSwat, full, {},
       {Step::Equip, UnitType::P_Swat, UnitType::P_Barrie}},
      {"with the cheap kinds at their top, a new kind replaces the weakest", 5000, ownedAtStart, full, maxed(basic),
       {Step::Buy, UnitType::P_Swat, UnitType::P_Barrie, price(UnitType::P_Swat, 1)}},
      {"room in the squad: the cheapest kind on sale, no one leaves", 300, {UnitType::P_Goku}, {UnitType::P_Goku}, {},
       {Step::Buy, UnitType::P_Barrie, UnitType::Count, price(UnitType::P_Barrie, 1)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All four fields are set for each row, so nothing is left over from the row before.
    PlayerPersistentData& data = profile.UserData();
    data.coin = c.coins;
    data.obtainUnits = c.owned;
    data.equippedUnits = c.equipped;
    data.unitLevelData = c.levels;
    const Step got = AutoplayShopper::next(profile, config);
    EXPECT_EQ(got.what, c.want.what);
    EXPECT_EQ(got.kind, c.want.kind);
    EXPECT_EQ(got.leaves, c.want.leaves);
    EXPECT_EQ(got.price, c.want.price);
  }
}

TEST_F(AutoplayShopperTest, AVisitTakesTheStepsThroughTheShopsTapsAndComesBackToTheMainMenu) {
  bootAt(0);
  ASSERT_TRUE(home());
  PlayerProfile& profile = *PlayerProfile::Instance();
  const PlayerUnitConfig& config = *profile.playerUnitConfig();
  const int upgrade = static_cast<int>(config.GetPlayerDataDetail(UnitType::P_Barrie, 2)->price);
  // The three basic units must cost the same to upgrade, because the sum of coins below and the
  // expected remainder count in units of this one price.
  ASSERT_EQ(upgrade, static_cast<int>(config.GetPlayerDataDetail(UnitType::P_PunchCombo, 2)->price));
  ASSERT_EQ(upgrade, static_cast<int>(config.GetPlayerDataDetail(UnitType::P_AkShoot, 2)->price));
  // With an upgrade at 100, for example, this is 250: two are paid for, 50 is left and the third
  // is out of reach.
  profile.SetCoin(2 * upgrade + upgrade / 2);  // two upgrades, and half of a third
  World& world = game->world();
  // The visit waits by calling back with seconds; stepping the world there is what lets the menus
  // react to the taps.
  const std::vector<Step> steps = AutoplayShopper::visit(world, [&](float s) { world.stepSeconds(s); });
  // Two free swaps and two upgrades. The swaps come first and cost nothing, so they do not touch
  // the coins.
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].kind, UnitType::P_Saitama);  // the legendary cards lie below the fold: the list was turned
  EXPECT_EQ(steps[1].kind, UnitType::P_Goku);
  const auto& squad = profile.UserData().equippedUnits;
  // Checks membership and not position, as the swaps decide the order of the squad.
  for (UnitType kind : {UnitType::P_Barrie, UnitType::P_PunchCombo, UnitType::P_AkShoot, UnitType::P_Goku, UnitType::P_Saitama})
    EXPECT_NE(std::find(squad.begin(), squad.end(), kind), squad.end()) << enumName(kind);
  EXPECT_EQ(profile.GetPlayerUnitLevel(UnitType::P_Barrie), 2);
  EXPECT_EQ(profile.GetPlayerUnitLevel(UnitType::P_PunchCombo), 2);
  EXPECT_EQ(profile.GetPlayerUnitLevel(UnitType::P_AkShoot), 1) << "saving for it";
  EXPECT_EQ(profile.Coin(), upgrade / 2);
  EXPECT_EQ(top(), MenuName::MainMenu);
}

// A campaign bot that loses takes the lose screen's coins home (the share of the level it
// destroyed), and plays the level again from the main menu.
TEST_F(AutoplayShopperTest, AfterALossTheShoppingBotClaimsTheLoseScreensCoinsAndPlaysFromHome) {
  AutoplayOptions options;
  // A fixed seed, so that the battle takes the same random choices on each run.
  options.seed = 3;
  options.shop = true;
  game = std::make_unique<Autoplay>(options);
  std::string error;
  ASSERT_TRUE(game->boot(&error)) << error;
  // The turret falls once the squad has killed a few: a loss with a share destroyed.
  game->afterFrame = [](World&) {
    UnitManager* units = UnitManager::Instance();
    LevelManager* levels = LevelManager::Instance();
    Level* level = levels && levels->map() ? levels->map()->curLv.get() : nullptr;
    Turret* turret = level ? level->curTurret.get() : nullptr;
    // Three kills first, so that there is a share to be paid for. The health check keeps a turret
    // that has already fallen from being killed again on later frames.
    if (units && turret && units->totalEnemiesDied >= 3 && turret->currentHealth() > 0) turret->ForceDie();
  };
  PlayerProfile& profile = *PlayerProfile::Instance();
  // Read after booting and before the battle, so that the difference is what the lost level
  // brought in.
  const int before = profile.Coin();
  const AutoplayResult lost = game->playLevel();
  ASSERT_FALSE(lost.won);
  // Without a kill there would be no share destroyed, and the coin check below would fail for the
  // wrong reason.
  ASSERT_GT(lost.enemiesKilled, 0);
  EXPECT_GT(profile.Coin(), before);
  EXPECT_EQ(top(), MenuName::MainMenu);
  EXPECT_FALSE(lost.squad.empty());
  // Without the hook the second battle runs its natural course. Only its start is checked: the
  // same level again, with enemies coming, whoever wins.
  game->afterFrame = nullptr;
  const AutoplayResult again = game->playLevel();
  EXPECT_EQ(again.level, "Level0");
  EXPECT_GT(again.enemiesSpawned, 0);
}

}  // namespace
}  // namespace lh::test
