// The desktop's tools of any start on the real session, driven by keys: the F3 frame-rate
// readout, F2 hiding the interface, and the pause a battle takes when the window loses the
// focus.

#include "tests/game/startup/DesktopFixture.h"

#include "engine/ui/UiSystem.h"
#include "game/battle/GameController.h"
#include "game/startup/FrameRateDisplay.h"


namespace lh::test {
namespace {

using DesktopToolsTest = DesktopFixture;

// Drives the game with key presses and hand-stepped frames, then reads the outcome from the
// readout, the interface's draw list, the top menu or the battle state. The frame lengths are set
// by the test, so the expected rate is known exactly. Tests that need a battle start it before
// pressing on.
TEST_F(DesktopToolsTest, F3ShowsFrameRateFrameTimeAndAGraphThatKeepsAHitch) {
  boot(false);
  FrameRateDisplay* display = game->world().findObjectOfType<FrameRateDisplay>();
  ASSERT_NE(display, nullptr) << "any start has the readout";
  EXPECT_FALSE(display->shown());
  press(Key::F3, 1.0f / 30);
  ASSERT_TRUE(display->shown());
  // Frames of 1/30 s make 1000 / 30 = 33.3 ms. Only the first 16 characters are compared below, so
  // what follows the frame time has no say.
  for (int i = 0; i < 60; ++i) game->world().frame(1.0f / 30);
  EXPECT_EQ(display->readout().substr(0, 16), "30 fps  33.3 ms ") << display->readout();
  game->world().frame(0.3f);  // one long frame
  for (int i = 0; i < 30; ++i) game->world().frame(1.0f / 60);
  int full = 0;
  // The 0.3 s frame must fill its bar while frames of 1/30 and 1/60 s stay below a full share, and
  // it must still be in the graph after half a second of short frames.
  for (int i = 0; i < FrameRateDisplay::kBars; ++i) full += display->barShare(i) >= 1.0f ? 1 : 0;
  EXPECT_EQ(full, 1) << "one bar stands for the hitch, the others for 30 or 60 Hz frames";
  press(Key::F3);
  EXPECT_FALSE(display->shown());
}

TEST_F(DesktopToolsTest, F3CountsTheUnitsAliveInTheBattle) {
  boot(false);
  press(Key::F3);
  FrameRateDisplay* display = game->world().findObjectOfType<FrameRateDisplay>();
  game->world().frame(Autoplay::kFrameSeconds);
  // The leading space keeps a count such as 10 from matching.
  EXPECT_NE(display->readout().find(" 0 units"), std::string::npos) << display->readout();
  ASSERT_TRUE(startBattle());
  playWithBot(6);
  const int placed = game->bot().taps();

  ASSERT_GT(placed, 0);
  // The unit count begins right after these four characters; stoi reads its digits and stops at
  // the space behind them.
  const size_t at = display->readout().find("ms  ");
  ASSERT_NE(at, std::string::npos);
  EXPECT_GT(std::stoi(display->readout().substr(at + 4)), 0) << display->readout();
}

TEST_F(DesktopToolsTest, F2HidesTheInterfaceFromSightAndFromThePointer) {
  boot(false);
  press(Key::F2);
  EXPECT_TRUE(game->world().system<UiSystem>().buildDrawList().commands.empty());
  // The tap's own result is not checked: the menu on top a second later decides.
  tap("PlayButton");
  game->world().stepSeconds(1);
  EXPECT_EQ(top(), MenuName::MainMenu) << "a hidden button takes no tap";
  press(Key::F2);
  EXPECT_FALSE(game->world().system<UiSystem>().buildDrawList().commands.empty());
  EXPECT_TRUE(startBattle());
}

TEST_F(DesktopToolsTest, ABattleLosingTheFocusWaitsPausedUntilThePlayerResumes) {
  boot(false);
  ASSERT_TRUE(startBattle());
  playWithBot(1);
  Input& input = Input::of(game->world());
  input.beginFrame();
  input.loseFocus();
  // One world frame has to run for the game to react to the lost focus.
  game->world().frame(Autoplay::kFrameSeconds);
  EXPECT_EQ(GameController::Instance()->GameState(), GameState::Pause);
  game->world().stepSeconds(10);  // the focus comes back: nothing resumes by itself
  EXPECT_EQ(GameController::Instance()->GameState(), GameState::Pause);
  EXPECT_EQ(top(), MenuName::Setting);
  press(Key::Escape);
  EXPECT_EQ(GameController::Instance()->GameState(), GameState::Playing);
}

TEST_F(DesktopToolsTest, LosingTheFocusOutsideABattleChangesNothing) {
  boot(false);
  Input& input = Input::of(game->world());
  input.beginFrame();
  input.loseFocus();
  game->world().stepSeconds(1);
  EXPECT_EQ(top(), MenuName::MainMenu);
}

}  // namespace
}  // namespace lh::test
