// The game as a player goes through it, on the real content: the loading screen, then the
// interface driven by pointer taps from the main menu through a won battle, the wheel and
// its reward, back to the main menu at the next level.

#include "tests/game/startup/FlowFixture.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/ContentLoader.h"
#include "game/battle/SpawnUnitController.h"
#include "game/data/PlayerProfile.h"
#include "game/interface/MainMenuUI.h"
#include "game/startup/GameSession.h"
#include "game/startup/Loading.h"

#include <gtest/gtest.h>

namespace lh::test {
namespace {

using GameFlowTest = FlowFixture;

TEST_F(GameFlowTest, LoadingScreenStepsThroughTheServicesInOrderAndShowsCompleteBeforeTheGame) {
  LogCapture log;
  GameSession session(SessionOptions{});
  std::string error;
  ASSERT_TRUE(session.start(&error)) << error;
  World& world = session.world();
  Loading* loading = world.findObjectOfType<Loading>();
  ASSERT_NE(loading, nullptr);
  std::vector<float> steps;
  std::vector<std::string> labels;
  int completeFrames = 0;
  for (int i = 0; i < 300 && world.sceneName() != Loading::kGameScene; ++i) {
    world.frame(1.0f / 60);
    if (world.sceneName() == Loading::kGameScene) break;
    if (steps.empty() || steps.back() != loading->progress) steps.push_back(loading->progress);
    if (labels.empty() || labels.back() != loading->label) labels.push_back(loading->label);
    if (loading->label == Loading::kCompleteText) ++completeFrames;
  }
  ASSERT_EQ(world.sceneName(), Loading::kGameScene);
  std::vector<std::string> marks;
  for (const LogLine& l : log.lines())
    if (l.text.rfind("Loading ", 0) == 0) marks.push_back(l.text);
  // The services one after the other, then the scene load's own progress above 90%, then done.
  ASSERT_GE(marks.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(marks.begin(), marks.begin() + 5),
            (std::vector<std::string>{"Loading 10%", "Loading 20%", "Loading 30%", "Loading 40%", "Loading 90%"}));
  for (size_t i = 5; i + 1 < marks.size(); ++i) EXPECT_EQ(marks[i].rfind("Loading 9", 0), 0u) << marks[i];
  EXPECT_EQ(marks.back(), "Loading 100%");
  EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end())) << "the bar only moves forward";
  EXPECT_EQ(steps.back(), 1.0f);
  EXPECT_GE(completeFrames, 1) << "COMPLETE! shows before the game scene comes in";
  EXPECT_EQ(labels.front(), "LOADING.");
  EXPECT_EQ(labels.back(), Loading::kCompleteText);
}

// The settling wait after the services keeps its length, and the game scene comes in right after
// it: the wait's frames prepared it, so its load shows no progress frames of its own.
TEST_F(GameFlowTest, TheGameSceneComesInRightAfterTheSettlingWait) {
  GameSession session(SessionOptions{});
  std::string error;
  ASSERT_TRUE(session.start(&error)) << error;
  World& world = session.world();
  Loading* loading = world.findObjectOfType<Loading>();
  ASSERT_NE(loading, nullptr);
  constexpr float kFrame = 1.0f / 60;
  double settling = -1, settled = -1;
  int framesAfter = 0;
  for (int i = 0; i < 300 && world.sceneName() != Loading::kGameScene; ++i) {
    world.frame(kFrame);
    if (settling < 0 && loading->progress == 0.4f) settling = world.clock().unscaledTime;
    if (settled < 0 && loading->progress >= 0.9f) settled = world.clock().unscaledTime;
    if (settled >= 0) ++framesAfter;
  }
  ASSERT_EQ(world.sceneName(), Loading::kGameScene);
  ASSERT_GE(settling, 0);
  ASSERT_GE(settled, 0);
  EXPECT_GE(settled - settling, Loading::kSettleSeconds - 1e-4) << "the wait is as long as ever";
  EXPECT_LT(settled - settling, Loading::kSettleSeconds + 2 * kFrame);
  // The frame that shows COMPLETE!, and the one that lets the scene in.
  EXPECT_LE(framesAfter, 2);
}

TEST_F(GameFlowTest, PlayWinSpinClaimAndBackHomeAtTheNextLevel) {
  std::string error;
  ASSERT_TRUE(startGame(&error)) << error;
  ASSERT_TRUE(home()) << "a first start greets the player with the daily reward; they close it";
  auto* menu = UIController::Instance()->GetMenu<MainMenuUI>(MenuName::MainMenu);
  EXPECT_EQ(menu->lvText->text, "Level 1");
  const int coinsBefore = PlayerProfile::Instance()->Coin();

  ASSERT_TRUE(playToWin()) << "level 0 is won with the bot's placements";
  EXPECT_GT(SpawnUnitController::Instance()->tapPlacements, 0);
  ASSERT_TRUE(spinAndClaim()) << "the wheel stops and offers its prize";
  ASSERT_TRUE(home()) << "the game scene starts afresh and greets again while the daily reward waits";
  PlayerProfile* profile = PlayerProfile::Instance();
  EXPECT_EQ(profile->UserData().currentProgress, 1);
  menu = UIController::Instance()->GetMenu<MainMenuUI>(MenuName::MainMenu);
  EXPECT_EQ(menu->lvText->text, "Level 2");
  EXPECT_TRUE(profile->Coin() > coinsBefore || profile->UserData().obtainBoosters.size() > 0)
      << "the prize was granted";
}

}  // namespace
}  // namespace lh::test
