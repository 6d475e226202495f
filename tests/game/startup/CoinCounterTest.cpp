// The coin counter over every screen shows the player's coins from the first frame a scene
// shows it, and runs from the old number to the new one when they change.

#include "engine/ui/Text.h"
#include "game/data/PlayerProfile.h"
#include "game/interface/CoinEffect.h"
#include "game/interface/TravellingCanvas.h"
#include "game/startup/Loading.h"
#include "tests/game/startup/FlowFixture.h"

namespace lh::test {
namespace {

using CoinCounterTest = FlowFixture;

TEST_F(CoinCounterTest, ASceneLoadShowsTheCoinsAtOnceAndAChangeRunsFromTheOldNumber) {
  std::string error;
  ASSERT_TRUE(startGame(&error)) << error;
  ASSERT_TRUE(home());
  PlayerProfile::Instance()->SetCoin(1650);
  game->world().stepSeconds(1);
  game->world().loadScene(Loading::kGameScene);  // as a new map's first level does
  std::vector<int> shown;
  for (int i = 0; i < 90; ++i) {
    game->world().frame(Autoplay::kFrameSeconds);
    auto* bar = game->world().findObjectOfType<TravellingCanvas>();
    CoinEffect* effect = bar ? bar->coinEffect.get() : nullptr;
    if (effect && effect->coinTxt && !effect->coinTxt->text.empty()) shown.push_back(std::stoi(effect->coinTxt->text));
  }
  ASSERT_FALSE(shown.empty());
  for (int v : shown) EXPECT_EQ(v, 1650) << "the counter never counts up from 0 on a scene load";

  PlayerProfile::Instance()->SetCoin(1450);  // a spend
  game->world().stepSeconds(0.2f);
  auto* effect = game->world().findObjectOfType<TravellingCanvas>()->coinEffect.get();
  EXPECT_GT(effect->shownValue(), 1450);
  EXPECT_LT(effect->shownValue(), 1650) << "running down from the old number";
  game->world().stepSeconds(1);
  EXPECT_EQ(effect->coinTxt->text, "1450");
}

// The main menu's upgrade cards show their real level and price on the first frame they are
// drawn, not the layout's "0" and "Lv0" for a frame.
TEST_F(CoinCounterTest, TheUpgradeCardsShowTheirPriceOnTheirFirstDrawnFrame) {
  std::string error;
  ASSERT_TRUE(startGame(&error)) << error;
  ASSERT_TRUE(home());
  PlayerProfile::Instance()->UserData().hpLevel = 3;
  game->world().loadScene(Loading::kGameScene);
  int drawn = 0;
  for (int i = 0; i < 120; ++i) {
    game->world().frame(Autoplay::kFrameSeconds);
    GameObject* card = game->world().findObject("UpgradeHP");
    if (!card) continue;
    ++drawn;
    std::vector<Text*> texts;
    card->getComponentsInChildren(texts);
    for (Text* t : texts) {
      const std::string& name = t->gameObject().name();
      if (name == "From" || t->gameObject().transform().parent()->gameObject().name() == "From")
        EXPECT_EQ(t->text, "Lv3") << "frame " << i;
      if (name == "Coin" || t->gameObject().transform().parent()->gameObject().name() == "Coin")
        EXPECT_NE(t->text, "0") << "frame " << i;
    }
  }
  EXPECT_GT(drawn, 0);
}

// A tap on the HEALTH card's price upgrades the squad's health for that price.
TEST_F(CoinCounterTest, ATapOnTheHealthCardUpgradesForItsPrice) {
  std::string error;
  ASSERT_TRUE(startGame(&error)) << error;
  ASSERT_TRUE(home());
  PlayerProfile* profile = PlayerProfile::Instance();
  profile->SetCoin(1000);
  const int level = profile->UserData().hpLevel;
  game->world().stepSeconds(1);
  GameObject* card = game->world().findObject("UpgradeHP");
  ASSERT_NE(card, nullptr);
  Transform* button = card->transform().find("Button");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(tapAt(&button->gameObject()));
  game->world().stepSeconds(0.5f);
  EXPECT_EQ(profile->UserData().hpLevel, level + 1);
  EXPECT_LT(profile->Coin(), 1000) << "paid in coins";
}

}  // namespace
}  // namespace lh::test
