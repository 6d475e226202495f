/*
 * Plays battles through GameController from the menu to a win, a loss, a pause or the next level.
 * Each test builds a scene at some progress, calls the controller, steps the world, and then reads
 * the game state together with what the fixture has recorded, such as events, scenesLoaded,
 * winScreens and loseScreens. A win is noticed on a later physics step, while the turret's fall
 * ends a running battle at once; in both cases the screen follows after a wait. The stored
 * progress moves on with the win itself, before its screen is shown.
 */
#include "tests/game/battle/BattleFixture.h"

namespace lh::test {
namespace {

class GameControllerTest : public BattleFixture {
 protected:
  // Plays until the last wave is out (isEndOfLevel), leaving the enemies alive.
  void playToLastWave() {
    game->StartGame();
    stepUntil([&] { return levels->isEndOfLevel; });
    // A failed ASSERT leaves this helper only; the test that called it goes on.
    ASSERT_TRUE(levels->isEndOfLevel);
  }
};

TEST_F(GameControllerTest, FirstFramePreparesTheMapAndLevelBehindTheMenu) {
  buildScene(3);
  EXPECT_EQ(game->GameState(), GameState::Pregame);
  ASSERT_NE(level(), nullptr);
  EXPECT_EQ(level()->id(), LevelID::Level3);
  EXPECT_EQ(levels->map()->transform().position(), glm::vec3(0, -100, 0));
  for (const Ref<Level>& other : levels->map()->levels)
    EXPECT_EQ(other->gameObject().activeSelf(), other.get() == level());
  // Enemy kinds are registered during this first frame, before any battle has started.
  EXPECT_EQ(registry->EnemyUnits.size(), 2u);
}

TEST_F(GameControllerTest, StartGameSelectsTheLastEquippedKindAndReportsLevelThenSquad) {
  buildScene(3);
  profile->UserData().equippedUnits = {UnitType::P_Swat, UnitType::P_Tank, UnitType::P_Goku};
  game->StartGame();
  EXPECT_EQ(selected(), UnitType::P_Goku);
  EXPECT_EQ(game->GameState(), GameState::Playing);
  EXPECT_EQ(events, (std::vector<std::string>{"Play_Level: Level3 map: Map1", "Player_Use: P_Swat",
                                              "Player_Use: P_Tank", "Player_Use: P_Goku"}));
  // Equipping and selecting kinds places no unit, so the turret stands alone in the list.
  ASSERT_EQ(units->players().size(), 1u);  // the turret
  EXPECT_EQ(units->players()[0].get(), level()->curTurret.get());
}

TEST_F(GameControllerTest, WinComesWithTheLastDeathAfterTheLastWaveAndAdvancesTheStoredProgress) {
  buildScene();
  playToLastWave();
  world.stepFrames(10);
  EXPECT_EQ(game->GameState(), GameState::Playing);  // enemies still alive
  killEnemies();
  world.stepFrames(2);  // the next physics step
  EXPECT_EQ(game->GameState(), GameState::EndGame);
  // The win clears the flag that allowed it, so later physics steps do not find the same win
  // again.
  EXPECT_FALSE(levels->isEndOfLevel);
  EXPECT_EQ(profile->UserData().currentProgress, 1);
  EXPECT_NE(std::find(events.begin(), events.end(), "Pass level: Level0 map: Map1"), events.end());
  world.stepFrames(3);  // the profile stores on the physics step after the change
  // Read back from the store and not from the profile object, so this shows that the new progress
  // was really written.
  const auto stored = nlohmann::json::parse(store.getString(PlayerProfile::saveKey, "{}"), nullptr, false);
  EXPECT_EQ(stored.value("currentProgress", -1), 1);

  // The win screen 2 s of real time later, even at a raised battle speed.
  clock->ChangeTimeScale(2);
  // The three frames above have used up 0.05 s of the wait. 1.8 s more stays below 2 s, and the
  // 0.3 s after that goes beyond it.
  world.stepSeconds(1.8f);
  EXPECT_EQ(winScreens, 0);
  world.stepSeconds(0.3f);
  EXPECT_EQ(winScreens, 1);
  EXPECT_TRUE(units->players().empty());  // the field is cleared for the next battle
  EXPECT_EQ(energy->CurrentEnergy(), 10);
}

TEST_F(GameControllerTest, TheTurretsFallStopsTheWavesAndShowsTheLoseScreenASecondLater) {
  // This second wave has a time of 4 s, so the 8 s stepped at the end would bring its three
  // enemies out if the waves were still running.
  levelRecord(0).waves.push_back(wave({{UnitType::E_Alien, 3}}, PortalID::Portal1, 4));
  buildScene();
  game->StartGame();
  stepUntil([&] { return units->enemies().size() == 2; });
  kill(level()->curTurret.get());
  EXPECT_EQ(game->GameState(), GameState::EndGame);
  world.stepSeconds(0.9f);
  EXPECT_EQ(loseScreens, 0);
  world.stepSeconds(0.2f);
  EXPECT_EQ(loseScreens, 1);
  world.stepSeconds(8);
  EXPECT_EQ(units->enemies().size(), 2u);  // no second wave; those out keep fighting
  EXPECT_EQ(winScreens, 0);
}

TEST_F(GameControllerTest, NoWinWhilePausedTheCheckResumesWithPlay) {
  buildScene();
  playToLastWave();
  game->PauseGame();
  // One frame lets the pause reach the time scale before the enemies die.
  world.step();
  killEnemies();  // read while paused
  world.stepFrames(60);
  EXPECT_EQ(game->GameState(), GameState::Pause);
  game->BackToGame();
  world.stepFrames(3);
  EXPECT_EQ(game->GameState(), GameState::EndGame);
  // Both deaths happened during the pause and are counted once play resumes, so none is lost.
  EXPECT_EQ(units->totalEnemiesDied, 2);
}

TEST_F(GameControllerTest, BackToHomeDuringTheWinWaitShowsNoWinScreen) {
  int menus = 0;
  BattleHooks::of(world).showMainMenu = [&] { ++menus; };
  buildScene();
  playToLastWave();
  killEnemies();
  world.stepFrames(2);
  ASSERT_EQ(game->GameState(), GameState::EndGame);
  // Going home falls inside the 2 s wait before the win screen, and the 3 s stepped next outlast
  // that wait.
  game->BackToHome();
  world.stepSeconds(3);
  EXPECT_EQ(winScreens, 0);
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(game->GameState(), GameState::Pregame);
  EXPECT_EQ(profile->UserData().currentProgress, 1);  // advanced already
  EXPECT_TRUE(level()->endLevel);
}

TEST_F(GameControllerTest, NextLevelReloadsTheSceneOnlyWhenANewMapBegins) {
  buildScene(2);
  // This raises the progress from 2 to 3 as a win would; NextLevel then only prepares the level
  // that the progress names.
  gameData->OnNextLevel();  // won level 2
  game->NextLevel();
  world.step();
  EXPECT_TRUE(scenesLoaded.empty());
  EXPECT_EQ(level()->id(), LevelID::Level3);

  // A map holds levels 0 to 6, so progress 7 is Level0 of the next map, and that change of map is
  // what calls for a reload.
  profile->UserData().currentProgress = 7;  // won level 6 of the first map
  game->NextLevel();
  EXPECT_EQ(level()->id(), LevelID::Level0);  // prepared on the old scene meanwhile
  world.step();
  EXPECT_EQ(scenesLoaded, (std::vector<std::string>{"SampleScene"}));
}

TEST_F(GameControllerTest, SkipLevelPassesTheLevelAndReStartKeepsTheState) {
  buildScene(1);
  game->StartGame();
  world.stepSeconds(2);
  game->ForceStop();
  EXPECT_EQ(game->GameState(), GameState::EndGame);
  EXPECT_TRUE(units->IsThereNoEnemies());
  // ReStart does not begin a battle: the state stays EndGame until something else changes it.
  game->ReStart();
  EXPECT_EQ(game->GameState(), GameState::EndGame);
  game->SkipLevel();
  // Skipping counts as passing, so progress goes from 1 to 2 although the battle was stopped.
  EXPECT_EQ(profile->UserData().currentProgress, 2);
  EXPECT_EQ(level()->id(), LevelID::Level2);
}

}  // namespace
}  // namespace lh::test
