// The shop played through the real interface with pointer taps: a won level, then a kind bought,
// equipped and upgraded in the shop, and that kind at its new level in the next battle.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/ResourceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerProfile.h"
#include "game/economy/ShopUI.h"
#include "game/economy/ShopUnitItemUI.h"
#include "game/interface/ExtendButton.h"
#include "game/interface/GameplayUI.h"
#include "game/interface/InterfaceWiring.h"
#include "game/interface/UIController.h"
#include "game/interface/UnitButton.h"
#include "game/startup/Autoplay.h"
#include "game/startup/GameTypes.h"
#include "game/units/Unit.h"
#include "game/units/UnitRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace lh::test {
namespace {

class ShopFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerGameTypes();
    ContentError error;
    ASSERT_TRUE(ResourceStore::shared().mount(std::string(LANEHOLD_SOURCE_DIR) + "/content", &error)) << error.text();
  }
  void TearDown() override {
    game.reset();
    ResourceStore::shared().unmount();
  }
  bool tapAt(GameObject* o) {
    RectTransform* rt = o ? o->getComponent<RectTransform>() : nullptr;
    if (!rt || !o->activeInHierarchy()) return false;
    World& w = game->world();
    const glm::vec2 at = rt->screenRect().centre();
    w.system<UiInput>().pointerDown(w, at);
    w.system<UiInput>().pointerUp(w, at);
    return true;
  }
  bool tap(const std::string& name) { return tapAt(game->world().findObject(name)); }
  MenuName top() {
    UIController* ui = UIController::Instance();
    MenuBase* m = ui ? ui->TopMenu() : nullptr;
    return m ? m->id() : MenuName::None;
  }
  bool until(MenuName menu, float limit, bool withBot = false) {
    for (float t = 0; t < limit; t += Autoplay::kFrameSeconds) {
      if (top() == menu) return true;
      if (withBot) game->bot().beforeFrame(game->world());
      game->world().frame(Autoplay::kFrameSeconds);
    }
    return top() == menu;
  }
  // The main menu, past the daily reward's greeting when it comes.
  bool home() {
    if (until(MenuName::DailyReward, 3)) {
      game->world().stepSeconds(1);
      if (!tap("Close")) return false;
    }
    return until(MenuName::MainMenu, 3) && (game->world().stepSeconds(1), true);
  }
  std::unique_ptr<Autoplay> game;
};

TEST_F(ShopFlowTest, WinBuyEquipUpgradeAndFightWithTheNewKindAtItsNewLevel) {
  AutoplayOptions options;
  options.seed = 5;
  game = std::make_unique<Autoplay>(options);
  std::string error;
  ASSERT_TRUE(game->boot(&error)) << error;
  InterfaceWiring::wire();
  ASSERT_TRUE(home());

  // Level 0 won with the starting squad, the prize taken.
  ASSERT_TRUE(tap("PlayButton"));
  ASSERT_TRUE(until(MenuName::Gameplay, 1));
  game->bot().beginBattle(game->world());
  ASSERT_TRUE(until(MenuName::Win, 300, true));
  game->world().stepSeconds(1);
  ASSERT_TRUE(tap("SpinButton"));
  ASSERT_TRUE(until(MenuName::Rewards, 10));
  game->world().stepSeconds(1);
  ASSERT_TRUE(tap("ClaimButton"));
  ASSERT_TRUE(home());

  // The coins of a few wins saved up, then the shop.
  PlayerProfile* profile = PlayerProfile::Instance();
  profile->SetCoin(5000);
  ASSERT_TRUE(tap("ShopButton"));
  ASSERT_TRUE(until(MenuName::Shop, 2));
  game->world().stepSeconds(1);
  auto* shop = UIController::Instance()->GetMenu<ShopUI>(MenuName::Shop);
  ASSERT_NE(shop, nullptr);
  ShopUnitItemUI* card = shop->GetShopUnitItem(UnitType::P_Swat);
  ASSERT_NE(card, nullptr);
  ASSERT_FALSE(profile->IsUnitObtained(UnitType::P_Swat));

  ASSERT_TRUE(tapAt(&card->gameObject()));  // select it
  game->world().stepSeconds(0.5f);
  ASSERT_TRUE(shop->priceBtn);
  ASSERT_TRUE(tapAt(&shop->priceBtn->gameObject()));  // buy
  game->world().stepSeconds(0.5f);
  EXPECT_TRUE(profile->IsUnitObtained(UnitType::P_Swat));
  EXPECT_LT(profile->Coin(), 5000);

  auto equipped = [&] {
    const auto& squad = profile->UserData().equippedUnits;
    return std::find(squad.begin(), squad.end(), UnitType::P_Swat) != squad.end();
  };
  if (!equipped()) {
    ASSERT_TRUE(tapAt(&card->gameObject()));  // a tap on an owned card equips it
  }
  game->world().stepSeconds(0.5f);
  EXPECT_TRUE(equipped());

  const int levelBefore = profile->GetPlayerUnitLevel(UnitType::P_Swat);
  ASSERT_TRUE(shop->upgradeBtn);
  ASSERT_TRUE(tapAt(&shop->upgradeBtn->gameObject()));  // upgrade with coins
  game->world().stepSeconds(0.5f);
  const int level = profile->GetPlayerUnitLevel(UnitType::P_Swat);
  EXPECT_EQ(level, levelBefore + 1);

  ASSERT_TRUE(tap("Close"));
  ASSERT_TRUE(until(MenuName::MainMenu, 2));
  game->world().stepSeconds(1);

  // The next battle: the kind has its button, and its copies fight at the new level.
  ASSERT_TRUE(tap("PlayButton"));
  ASSERT_TRUE(until(MenuName::Gameplay, 1));
  auto* screen = UIController::Instance()->GetMenu<GameplayUI>(MenuName::Gameplay);
  ASSERT_NE(screen, nullptr);
  bool hasButton = false;
  for (const Ref<UnitButton>& b : screen->unitButtons)
    if (b && b->pData && b->pData->id == UnitType::P_Swat) hasButton = true;
  EXPECT_TRUE(hasButton);
  Unit* tmpl = UnitRegistry::Instance()->PlayerUnits[UnitType::P_Swat].get();
  ASSERT_NE(tmpl, nullptr);
  ASSERT_TRUE(tmpl->data);
  PlayerUnitConfig* config = GameDataManager::Instance()->playerUnitConfig();
  const auto now = config->GetPlayerDataDetail(UnitType::P_Swat, level);
  const auto before = config->GetPlayerDataDetail(UnitType::P_Swat, levelBefore);
  ASSERT_TRUE(now && before);
  EXPECT_GT(now->health + now->attackData.attackDamage, before->health + before->attackData.attackDamage)
      << "an upgrade makes the kind stronger";
  EXPECT_FLOAT_EQ(tmpl->data->health, now->health) << "copies are made at the new level";
  EXPECT_FLOAT_EQ(tmpl->data->attackData.attackDamage, now->attackData.attackDamage);
}

}  // namespace
}  // namespace lh::test
