/*
 * Checks how the battle clock, the energy stock and the boosters react to calls made in a complete
 * battle scene. The three suite names are aliases of one fixture, so they share its members and
 * helpers, and each test calls buildScene before it uses them. Changes to a level record have to
 * come before that call, because the scene reads its starting values from the record.
 */
#include "tests/game/battle/BattleFixture.h"

namespace lh::test {
namespace {

using ClockTest = BattleFixture;

TEST_F(ClockTest, TimeScaleFollowsTheStateOnTheNextFrame) {
  buildScene();
  clock->ChangeTimeScale(2);
  struct Case {
    void (*enter)(GameController&);
    float expected;
  };
  // The cases run in this order on one game. The second BackToGame shows that the chosen speed of
  // 2 survives a pause.
  const Case cases[] = {
      {[](GameController& g) { g.BackToGame(); }, 2.0f},
      {[](GameController& g) { g.PauseGame(); }, 0.0f},
      {[](GameController& g) { g.BackToGame(); }, 2.0f},
      {[](GameController& g) { g.EndGame(); }, 1.0f},
      {[](GameController& g) { g.BackToHome(); }, 1.0f},
  };
  for (const Case& c : cases) {
    c.enter(*game);
    world.step();
    EXPECT_EQ(world.clock().timeScale, c.expected) << enumName(game->GameState());
  }
  // Paused, scaled time and physics stand still while real time goes on.
  game->PauseGame();
  world.step();
  const double scaled = world.clock().time, fixed = world.clock().fixedTime;
  world.stepFrames(30);
  EXPECT_EQ(world.clock().time, scaled);
  EXPECT_EQ(world.clock().fixedTime, fixed);
  // A forced stop gives normal speed at once, without waiting for a frame.
  game->BackToGame();
  // This step brings the scale back to 2 first; otherwise the 1 after ForceStop would prove
  // nothing.
  world.step();
  game->ForceStop();
  EXPECT_EQ(world.clock().timeScale, 1.0f);
}

TEST_F(ClockTest, UseSpeedUpLowersAnyRaisedSpeedToOneAndAHalf) {
  buildScene();
  // A chosen speed of 1 is kept and the others end at 1.5, so 0.5 is raised and not lowered.
  for (auto [chosen, expected] : {std::pair{2.0f, 1.5f}, {1.5f, 1.5f}, {1.0f, 1.0f}, {0.5f, 1.5f}}) {
    clock->ChangeTimeScale(chosen);
    clock->UseSpeedUp();
    EXPECT_EQ(clock->speedUpFactor(), expected) << chosen;
  }
}

using EnergyTest = BattleFixture;

TEST_F(EnergyTest, EnergyStaysWithinZeroAndTheLevelsAmountAndEveryWriteIsTold) {
  buildScene();
  std::vector<int> told;
  // Added after the scene is built, so the initial filling of the stock is not among the recorded
  // values.
  energy->OnEnergyChange.add([&](int e) { told.push_back(e); });
  ASSERT_EQ(energy->maxEnergy(), 10);
  EXPECT_TRUE(energy->BuyUnit(2));   // 8
  energy->AddEnergy(5);              // an enemy worth 5: capped at 10
  EXPECT_TRUE(energy->BuyUnit(0));   // free, still told
  EXPECT_FALSE(energy->BuyUnit(11)); // refused, not told
  EXPECT_TRUE(energy->BuyUnit(10));  // 0
  energy->AddEnergy(-3);             // never below 0
  // Writes that leave the amount unchanged still add an entry: the free unit repeats 10, and
  // taking 3 from an empty stock repeats 0. The purchase for 11 adds none.
  EXPECT_EQ(told, (std::vector<int>{8, 10, 10, 0, 0}));
  EXPECT_EQ(energy->CurrentEnergy(), 0);
  energy->ResetEnergy();
  EXPECT_EQ(energy->CurrentEnergy(), 10);
}

TEST_F(EnergyTest, ANegativeStartingEnergyGivesAnEmptyButValidStock) {
  // Without the lower limit the maximum would be -4, and even the free unit below would be
  // refused.
  levelRecord(0).energy = -4;
  buildScene();
  EXPECT_EQ(energy->maxEnergy(), 0);
  EXPECT_TRUE(energy->BuyUnit(0));
  EXPECT_FALSE(energy->BuyUnit(1));
}

using BoosterTest = BattleFixture;

TEST_F(BoosterTest, LevelPreparesEveryKitAndABoosterIsSpentOnlyWhenThereIsOne) {
  buildScene();
  EXPECT_EQ(kitsPrepared, (std::vector<std::string>{"Kit_Unit", "Kit_Nuke"}));

  // No booster is owned yet, so the call ends in a notice and no kit fires.
  boosterManager->CallBooster(BoosterType::Nuke);
  EXPECT_TRUE(kitsFired.empty());
  EXPECT_EQ(notices, (std::vector<std::string>{"Not enough boosters? Click the ads icon to get them for free."}));

  profile->UserData().obtainBoosters[BoosterType::Nuke] = 1;
  profile->UserData().obtainBoosters[BoosterType::Unit] = 1;
  boosterManager->CallBooster(BoosterType::Nuke);
  boosterManager->CallBooster(BoosterType::Unit);
  EXPECT_EQ(kitsFired, (std::vector<std::string>{"Kit_Nuke", "Kit_Unit"}));
  EXPECT_EQ(profile->UserData().obtainBoosters[BoosterType::Nuke], 0);
  // Still the notice from the first call: the two paid calls added none.
  EXPECT_EQ(notices.size(), 1u);
}

}  // namespace
}  // namespace lh::test
