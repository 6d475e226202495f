// A prize on the reward panel is the player's however the panel is left: with its claim button,
// or with Escape as a desktop player closes a popup.

#include "engine/platform/Input.h"
#include "game/data/PlayerProfile.h"
#include "tests/game/startup/FlowFixture.h"

namespace lh::test {
namespace {

class RewardPanelTest : public FlowFixture {
 protected:
  // Escape for one frame, as the window passes a key press on.
  void pressEscape() {
    Input& input = Input::of(game->world());
    input.keyDown(Key::Escape);
    game->world().frame(Autoplay::kFrameSeconds);
    input.beginFrame();
    input.keyUp(Key::Escape);
    game->world().frame(Autoplay::kFrameSeconds);
  }
  // What the wheel may pay: coins, boosters and kinds owned.
  int holdings() {
    const PlayerPersistentData& d = PlayerProfile::Instance()->UserData();
    int boosters = 0;
    for (const auto& [kind, n] : d.obtainBoosters) boosters += n;
    return d.coin + boosters + static_cast<int>(d.obtainUnits.size());
  }
};

TEST_F(RewardPanelTest, EscapeOnTheWheelsPrizeGrantsItAndTheGameGoesOn) {
  std::string error;
  ASSERT_TRUE(startGame(&error)) << error;
  ASSERT_TRUE(home());
  ASSERT_TRUE(playToWin());
  game->world().stepSeconds(1);
  ASSERT_TRUE(tap("SpinButton"));
  ASSERT_TRUE(until(MenuName::Rewards, 10));
  game->world().stepSeconds(1);
  const int before = holdings();
  pressEscape();
  EXPECT_GT(holdings(), before) << "the prize is granted as the panel closes";
  EXPECT_TRUE(until(MenuName::MainMenu, 5)) << "and the game goes on to the next level's menu";
  const int after = holdings();
  pressEscape();  // nothing is granted twice
  game->world().stepSeconds(1);
  EXPECT_EQ(holdings(), after);
}

// The DAILY button opens the popup again the same day; its CLAIM hands out nothing more.
TEST_F(RewardPanelTest, TheDailyRewardIsClaimedOnceADay) {
  std::string error;
  ASSERT_TRUE(startGame(&error)) << error;  // a scratch profile has had today's reward
  ASSERT_TRUE(home());
  const int day = PlayerProfile::Instance()->UserData().dailyRewardDay;
  const int before = holdings();
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(tap("DailyButton"));
    ASSERT_TRUE(until(MenuName::DailyReward, 3)) << "top: " << int(top()) << " round " << i;
    game->world().stepSeconds(1);
    ASSERT_TRUE(tap("Claim"));
    game->world().stepSeconds(1);
    if (top() == MenuName::Rewards) pressEscape();
    if (top() == MenuName::DailyReward) pressEscape();
    ASSERT_TRUE(until(MenuName::MainMenu, 3));
    game->world().stepSeconds(1.5f);  // the main menu slides back in
  }
  EXPECT_EQ(PlayerProfile::Instance()->UserData().dailyRewardDay, day);
  EXPECT_EQ(holdings(), before);
}

}  // namespace
}  // namespace lh::test
