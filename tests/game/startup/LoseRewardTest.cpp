// The lose screen's consolation as a player meets it: its reward panel leaves RETRY and SKIP
// in reach, and moving on with RETRY before claiming still pays the coins shown; a panel shown
// later (the online reward's, over the main menu) covers what lies under it again.

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/OnlineRewardUI.h"
#include "game/data/PlayerProfile.h"
#include "game/interface/PopUpRewards.h"
#include "tests/game/startup/FlowFixture.h"

namespace lh::test {
namespace {

class LoseRewardTest : public FlowFixture {
 protected:
  static constexpr int kHardLevel = 20;
  static int coins() { return PlayerProfile::Instance()->Coin(); }
  PopUpRewards* panel() { return UIController::Instance()->GetMenu<PopUpRewards>(MenuName::Rewards); }
  // A level well beyond the squad of a new player, played by the bot: it destroys some
  // enemies, then falls.
  void loseABattle() {
    ASSERT_TRUE(home());
    ASSERT_TRUE(tap("PlayButton"));
    game->bot().beginBattle(game->world());
    ASSERT_TRUE(until(MenuName::Lose, 600, true) || top() == MenuName::Rewards);
    ASSERT_TRUE(until(MenuName::Rewards, 3)) << "the consolation panel opens";
    game->world().stepSeconds(1);
  }
};

TEST_F(LoseRewardTest, RetryBeforeClaimingPaysTheConsolationAndLaterPanelsCoverTheScreenAgain) {
  bootAt(kHardLevel);
  loseABattle();
  const int shown = panel()->rewardData.amount;
  ASSERT_GT(shown, 0) << "the squad destroyed some enemies";
  EXPECT_FALSE(panel()->BgMask()->gameObject().activeInHierarchy()) << "RETRY and SKIP stay in reach";
  const int before = coins();
  ASSERT_TRUE(tap("RetryButton"));
  game->world().stepSeconds(1);
  EXPECT_EQ(top(), MenuName::Gameplay);
  EXPECT_EQ(coins(), before + shown) << "the consolation is paid";

  // Home from the retried battle; the online reward's panel later covers the main menu.
  ASSERT_TRUE(tap("PauseButton"));
  ASSERT_TRUE(until(MenuName::Setting, 2));
  game->world().stepSeconds(1);
  ASSERT_TRUE(tap("Home"));
  ASSERT_TRUE(home());
  game->world().stepSeconds(61);
  auto* online = game->world().findObjectOfType<OnlineRewardUI>();
  ASSERT_TRUE(online && tapAt(&online->claimBtn->gameObject()));
  ASSERT_TRUE(until(MenuName::Rewards, 3));
  game->world().stepSeconds(1);
  EXPECT_TRUE(panel()->BgMask()->gameObject().activeInHierarchy()) << "the panel covers the screen under it";
  GameObject* play = game->world().findObject("PlayButton");
  const glm::vec2 at = play->getComponent<RectTransform>()->screenRect().centre();
  Graphic* hit = game->world().system<UiSystem>().raycast(at);
  EXPECT_TRUE(hit && &hit->gameObject() != play) << "PLAY is out of reach while the prize waits";
}

}  // namespace
}  // namespace lh::test
