// The online reward as a player claims it from the main menu, driven by taps and keys: once
// the countdown has run out, a tap on its button opens the reward panel; however the panel is
// left (its CLAIM button or Escape) the coins it shows are paid once, and the next countdown
// runs.

#include "engine/platform/Input.h"
#include "game/data/PlayerProfile.h"
#include "game/economy/OnlineReward.h"
#include "game/economy/OnlineRewardUI.h"
#include "game/interface/PopUpRewards.h"
#include "tests/game/startup/FlowFixture.h"

namespace lh::test {
namespace {

class OnlineRewardFlowTest : public FlowFixture {
 protected:
  void pressEscape() {
    Input& input = Input::of(game->world());
    input.keyDown(Key::Escape);
    game->world().frame(Autoplay::kFrameSeconds);
    input.beginFrame();
    input.keyUp(Key::Escape);
    game->world().frame(Autoplay::kFrameSeconds);
  }
  static int coins() { return PlayerProfile::Instance()->Coin(); }
};

TEST_F(OnlineRewardFlowTest, ThePanelPaysOnceHoweverItIsLeftAndTheNextCountdownRuns) {
  for (bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "left with Escape" : "left with CLAIM");
    game.reset();
    bootAt(0);
    ASSERT_TRUE(home());
    game->world().stepSeconds(61);
    OnlineReward* reward = OnlineReward::Instance();
    auto* button = game->world().findObjectOfType<OnlineRewardUI>();
    ASSERT_TRUE(reward && button);
    ASSERT_EQ(reward->GetTimeRemaining(), 0);
    const int before = coins();
    ASSERT_TRUE(tapAt(&button->claimBtn->gameObject()));
    ASSERT_TRUE(until(MenuName::Rewards, 2));
    game->world().stepSeconds(1);
    auto* panel = UIController::Instance()->GetMenu<PopUpRewards>(MenuName::Rewards);
    const int shown = panel->rewardData.amount;
    ASSERT_GT(shown, 0);
    EXPECT_EQ(coins(), before) << "nothing is paid before the panel is left";
    if (escape)
      pressEscape();
    else
      ASSERT_TRUE(tap("ClaimButton"));
    game->world().stepSeconds(1);
    EXPECT_NE(top(), MenuName::Rewards);
    EXPECT_EQ(coins(), before + shown) << "the coins shown are paid";
    EXPECT_GT(reward->GetTimeRemaining(), 0) << "the next countdown runs";
    pressEscape();
    game->world().stepSeconds(1);
    EXPECT_EQ(coins(), before + shown) << "and paid once";
  }
}

}  // namespace
}  // namespace lh::test
