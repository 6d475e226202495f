// The shop played through the real interface with pointer taps: a won level, then a kind bought,
// equipped and upgraded in the shop, and that kind at its new level in the next battle.

#include "tests/game/startup/FlowFixture.h"

#include "game/data/GameDataManager.h"
#include "game/data/PlayerProfile.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/InfoPanel.h"
#include "game/economy/ShopUI.h"
#include "game/economy/ShopUnitItemUI.h"
#include "game/interface/ExtendButton.h"
#include "game/interface/GameplayUI.h"
#include "game/interface/UnitButton.h"
#include "game/battle/UnitManager.h"
#include "game/combat/AttackBase.h"
#include "game/units/HealthTextWhenHit.h"
#include "game/units/Unit.h"
#include "game/units/UnitRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace lh::test {
namespace {

using ShopFlowTest = FlowFixture;

TEST_F(ShopFlowTest, WinBuyEquipUpgradeAndFightWithTheNewKindAtItsNewLevel) {
  std::string error;
  ASSERT_TRUE(startGame(&error)) << error;
  ASSERT_TRUE(home());

  // Level 0 won with the starting squad, the prize taken.
  ASSERT_TRUE(playToWin());
  ASSERT_TRUE(spinAndClaim());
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

// Copies that fought at level 1 go back to the pool; after the kind is upgraded in the shop the
// same copies come back for the next battle, and every number their strikes put over an
// enemy is the new level's damage (normal or critical), never the old one. A strike that kept
// the record of its first life would still show the level-1 numbers.
TEST_F(ShopFlowTest, AnUpgradeBoughtInTheShopRaisesTheDamageOfEveryStrikeOfReusedCopies) {
  std::string error;
  ASSERT_TRUE(startGame(&error)) << error;
  ASSERT_TRUE(home());
  PlayerUnitConfig* config = GameDataManager::Instance()->playerUnitConfig();
  ASSERT_NE(config, nullptr);
  struct Kind {
    UnitType kind;
    std::vector<float> before, after;  // damage a strike may show at level 1 and level 2
  };
  std::vector<Kind> kinds;
  for (UnitType kind : {UnitType::P_PunchCombo, UnitType::P_AkShoot}) {  // a blow and a bullet
    const auto one = config->GetPlayerDataDetail(kind, 1), two = config->GetPlayerDataDetail(kind, 2);
    ASSERT_TRUE(one && two);
    const float a = one->attackData.attackDamage, b = two->attackData.attackDamage;
    ASSERT_NE(a, b) << enumName(kind);
    kinds.push_back({kind, {a, a * AttackBase::kCriticalMultiplier}, {b, b * AttackBase::kCriticalMultiplier}});
  }
  auto shows = [](const std::multiset<float>& seen, const std::vector<float>& values) {
    int n = 0;
    for (float v : values)
      for (float s : seen) n += std::abs(s - v) < 1e-3f ? 1 : 0;
    return n;
  };
  // Every damage number over the field, and the copies of the squad on the field.
  std::multiset<float> numbers;
  std::set<const Unit*> copies;
  auto look = [&] {
    for (HealthTextWhenHit* number : game->world().findObjectsOfType<HealthTextWhenHit>())
      if (number->damageInfo.damage > 0) numbers.insert(number->damageInfo.damage);
    if (UnitManager* units = UnitManager::Instance())
      for (const Ref<Unit>& u : units->players())
        if (Unit* unit = u.get()) copies.insert(unit);
  };

  ASSERT_TRUE(playToWin(look));
  for (const Kind& k : kinds) EXPECT_GT(shows(numbers, k.before), 0) << enumName(k.kind) << " never struck at level 1";
  const std::set<const Unit*> firstBattle = copies;
  ASSERT_TRUE(spinAndClaim());
  ASSERT_TRUE(home());

  // Both kinds upgraded through the shop's controls.
  PlayerProfile* profile = PlayerProfile::Instance();
  profile->SetCoin(2000);
  ASSERT_TRUE(tap("ShopButton"));
  ASSERT_TRUE(until(MenuName::Shop, 2));
  game->world().stepSeconds(1);
  auto* shop = UIController::Instance()->GetMenu<ShopUI>(MenuName::Shop);
  ASSERT_NE(shop, nullptr);
  auto equipped = [&](UnitType kind) {
    const auto& squad = profile->UserData().equippedUnits;
    return std::find(squad.begin(), squad.end(), kind) != squad.end();
  };
  for (const Kind& k : kinds) {
    ShopUnitItemUI* card = shop->GetShopUnitItem(k.kind);
    ASSERT_NE(card, nullptr);
    // A tap on an owned card selects it and takes it out of the squad; a second one brings it back.
    for (int i = 0; i < 2 && !(shop->CurUnitItemShowing() == card && equipped(k.kind)); ++i) {
      ASSERT_TRUE(tapAt(&card->gameObject()));
      game->world().stepSeconds(0.5f);
    }
    ASSERT_TRUE(equipped(k.kind));
    ASSERT_TRUE(tapAt(&shop->upgradeBtn->gameObject()));
    game->world().stepSeconds(0.5f);
    ASSERT_EQ(profile->GetPlayerUnitLevel(k.kind), 2) << enumName(k.kind);
  }
  ASSERT_TRUE(tap("Close"));
  ASSERT_TRUE(until(MenuName::MainMenu, 2));
  game->world().stepSeconds(1);

  numbers.clear();
  copies.clear();
  ASSERT_TRUE(tap("PlayButton"));
  ASSERT_TRUE(until(MenuName::Gameplay, 1));
  game->bot().beginBattle(game->world());
  until(MenuName::Win, 90, true, look);
  int reused = 0;
  for (const Unit* u : copies) reused += firstBattle.count(u) ? 1 : 0;
  EXPECT_GT(reused, 0) << "no copy of the first battle came back from the pool";
  for (const Kind& k : kinds) {
    EXPECT_GT(shows(numbers, k.after), 0) << enumName(k.kind) << " never struck at level 2";
    EXPECT_EQ(shows(numbers, k.before), 0) << enumName(k.kind) << " still strikes at level 1";
  }
}

// The booster tab through taps: the price on the card is what a booster costs, and a player
// who is short is told so and keeps what they have.
TEST_F(ShopFlowTest, ABoosterBoughtForCoinsCostsItsShownPrice) {
  std::string error;
  ASSERT_TRUE(startGame(&error)) << error;
  ASSERT_TRUE(home());
  PlayerProfile* profile = PlayerProfile::Instance();
  profile->UserData().obtainBoosters.clear();
  profile->SetCoin(499);
  ASSERT_TRUE(tap("ShopButton"));
  ASSERT_TRUE(until(MenuName::Shop, 2));
  game->world().stepSeconds(1);
  ASSERT_TRUE(tap("BoosterTab"));
  game->world().stepSeconds(0.5f);
  auto* shop = UIController::Instance()->GetMenu<ShopUI>(MenuName::Shop);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(tapAt(&shop->priceBtn->gameObject()));
  game->world().stepSeconds(0.5f);
  EXPECT_EQ(profile->UserData().obtainBoosters[BoosterType::Nuke], 0) << "499 coins do not pay 500";
  EXPECT_EQ(profile->Coin(), 499);
  profile->SetCoin(700);
  ASSERT_TRUE(tapAt(&shop->priceBtn->gameObject()));
  game->world().stepSeconds(0.5f);
  EXPECT_EQ(profile->UserData().obtainBoosters[BoosterType::Nuke], 1);
  EXPECT_EQ(profile->Coin(), 200);
}

// The shop's title and its close button stay clear of the coin bar drawn over every screen,
// and a tap on the close button leads back to the main menu.
TEST_F(ShopFlowTest, TheShopsWayBackIsInSightAndWorks) {
  std::string error;
  ASSERT_TRUE(startGame(&error)) << error;
  ASSERT_TRUE(home());
  ASSERT_TRUE(tap("ShopButton"));
  ASSERT_TRUE(until(MenuName::Shop, 2));
  game->world().stepSeconds(1);
  auto rectOf = [](GameObject* o) {
    RectTransform* rt = o ? o->getComponent<RectTransform>() : nullptr;
    return rt ? rt->screenRect() : UiRect{};
  };
  auto overlap = [](const UiRect& a, const UiRect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
  };
  GameObject* coinBar = game->world().findObject("CoinBar");
  ASSERT_NE(coinBar, nullptr);
  const UiRect coins = rectOf(coinBar->transform().find("Bar") ? &coinBar->transform().find("Bar")->gameObject() : nullptr);
  ASSERT_FALSE(coins.empty());
  GameObject* header = game->world().findObject("Header");
  ASSERT_NE(header, nullptr);
  for (const char* name : {"Close", "Title", "Equipped"}) {
    Transform* part = header->transform().find(name);
    ASSERT_NE(part, nullptr) << name;
    EXPECT_FALSE(overlap(rectOf(&part->gameObject()), coins)) << name << " lies under the coin bar";
  }
  ASSERT_TRUE(tapAt(&header->transform().find("Close")->gameObject()));
  EXPECT_TRUE(until(MenuName::MainMenu, 2));
}

}  // namespace
}  // namespace lh::test

namespace lh::test {
namespace {

// What stands on the shop's stage is named under it, and the details popup is titled with the
// kind, for every card tapped.
TEST_F(ShopFlowTest, TheStageAndTheDetailsNameTheKindShown) {
  std::string error;
  ASSERT_TRUE(startGame(&error)) << error;
  ASSERT_TRUE(home());
  ASSERT_TRUE(tap("ShopButton"));
  ASSERT_TRUE(until(MenuName::Shop, 2));
  game->world().stepSeconds(1);
  auto* shop = UIController::Instance()->GetMenu<ShopUI>(MenuName::Shop);
  ASSERT_NE(shop, nullptr);
  auto* stageName = game->world().findObject("Podium")->transform().find("Name")->gameObject().getComponent<Text>();
  ASSERT_NE(stageName, nullptr);
  EXPECT_EQ(stageName->text, "Barrie") << "the first card's kind";
  for (const auto& [kind, name] : {std::pair{UnitType::P_PunchCombo, "Punch Combo"}, std::pair{UnitType::P_Swat, "Swat"}}) {
    ShopUnitItemUI* card = shop->GetShopUnitItem(kind);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(tapAt(&card->gameObject()));
    game->world().stepSeconds(0.5f);
    EXPECT_EQ(stageName->text, name);
  }
  Transform* details = shop->infoBtn->transform().find("Info");
  ASSERT_NE(details, nullptr);
  ASSERT_TRUE(tapAt(&details->gameObject()));
  ASSERT_TRUE(until(MenuName::Info, 2));
  InfoPanel* titled = nullptr;
  for (InfoPanel* panel : game->world().findObjectsOfType<InfoPanel>())
    if (panel->nameText) titled = panel;
  ASSERT_NE(titled, nullptr);
  EXPECT_EQ(titled->nameText->text, "Swat");
}

}  // namespace
}  // namespace lh::test
