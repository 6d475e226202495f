// The squad as the shop and the main menu show it, driven by taps: buying a kind puts it in
// the squad and the shop's "Equipped" count moves at once; taking one out moves it back; the
// main menu names the new squad on the very frame the shop closes, and a squad of five kinds
// fits its panel on a phone and on a landscape window.

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/data/PlayerProfile.h"
#include "game/economy/ShopUI.h"
#include "game/economy/ShopUnitItemUI.h"
#include "game/foundation/Helper.h"
#include "game/interface/MainMenuUI.h"
#include "tests/game/startup/FlowFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace lh::test {
namespace {

class SquadLineTest : public FlowFixture {
 protected:
  World& world() { return game->world(); }
  static PlayerProfile& profile() { return *PlayerProfile::Instance(); }
  const std::vector<UnitType>& squad() { return profile().UserData().equippedUnits; }
  ShopUI* shop() { return UIController::Instance()->GetMenu<ShopUI>(MenuName::Shop); }
  GameObject* shopPart(const char* path) {
    Transform* t = shop()->transform().find(path);
    return t ? &t->gameObject() : nullptr;
  }
  ShopUnitItemUI* card(UnitType kind) { return shop()->GetShopUnitItem(kind); }
  std::string equippedLabel() { return shop()->equippedText->text; }
  static std::string expectedCount(size_t n) { return "Equipped: " + std::to_string(n) + "/5"; }
  Text* squadLine() { return world().findObjectOfType<MainMenuUI>()->squadText.get(); }
  // The kinds of the squad by their shown names, in order, read off the line.
  static std::string namesOf(const std::vector<UnitType>& kinds) {
    std::string out;
    for (UnitType k : kinds) out += (out.empty() ? "" : "|") + Helper::KindDisplayName(enumName(k));
    return out;
  }
  static std::string namesOnLine(std::string line) {
    for (const char* sep : {"  \u00b7  ", "\n"})
      for (size_t at; (at = line.find(sep)) != std::string::npos;) line.replace(at, std::string(sep).size(), "|");
    return line;
  }
  // Whether the line's words stay inside its rectangle.
  bool lineFits() {
    Text* t = squadLine();
    const glm::vec2 box = t->gameObject().getComponent<RectTransform>()->size();
    const TextLayout& l = t->layoutFor(world().system<UiSystem>(), box);
    return l.width() <= box.x + 0.5f && l.height() <= box.y + 0.5f && !l.brokeWords();
  }
  void buy(UnitType kind) {
    ShopUnitItemUI* c = card(kind);
    ASSERT_NE(c, nullptr) << enumName(kind);
    ASSERT_TRUE(tapAt(&c->gameObject())) << "the card of " << enumName(kind);
    world().stepSeconds(0.3f);
    ASSERT_TRUE(tapAt(shopPart("Top/Area/ButtonGroup/Price"))) << "the buy button of " << enumName(kind);
  }
};

TEST_F(SquadLineTest, BuyingAndEquippingMoveTheCountAndTheMenuLineAtOnce) {
  bootAt(0);
  profile().SetCoin(100000);
  ASSERT_TRUE(home());
  const std::vector<UnitType> start = squad();
  ASSERT_EQ(start.size(), 3u);
  ASSERT_TRUE(tap("ShopButton"));
  ASSERT_TRUE(until(MenuName::Shop, 2));
  world().stepSeconds(1);
  EXPECT_EQ(equippedLabel(), expectedCount(3));

  for (UnitType kind : {UnitType::P_Swat, UnitType::P_FuelBomb}) {
    const size_t before = squad().size();
    buy(kind);
    ASSERT_EQ(squad().size(), before + 1) << enumName(kind) << " joined the squad";
    EXPECT_EQ(equippedLabel(), expectedCount(before + 1)) << "right after buying " << enumName(kind);
  }
  // A full squad: a new kind is owned, not equipped, and the count stays.
  buy(UnitType::P_BombBarrie);
  EXPECT_TRUE(profile().IsUnitObtained(UnitType::P_BombBarrie));
  EXPECT_EQ(equippedLabel(), expectedCount(5));
  // A tap on an equipped kind's card takes it out.
  ASSERT_TRUE(tapAt(&card(UnitType::P_Swat)->gameObject()));
  ASSERT_EQ(squad().size(), 4u);
  EXPECT_EQ(equippedLabel(), expectedCount(4));
  ASSERT_TRUE(tapAt(&card(UnitType::P_BombBarrie)->gameObject()));
  ASSERT_EQ(squad().size(), 5u);
  EXPECT_EQ(equippedLabel(), expectedCount(5));

  ASSERT_TRUE(tapAt(shopPart("Header/Close")));
  world().frame(Autoplay::kFrameSeconds);
  ASSERT_EQ(top(), MenuName::MainMenu);
  EXPECT_EQ(namesOnLine(squadLine()->text), namesOf(squad())) << "the menu names the new squad at once";
}

TEST_F(SquadLineTest, ASquadOfFiveKindsFitsItsPanel) {
  for (glm::vec2 screen : {glm::vec2(576, 1024), glm::vec2(1280, 720), glm::vec2(360, 800)}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    game.reset();
    bootAt(0);
    world().system<UiSystem>().setScreenSize(screen);
    for (UnitType kind : {UnitType::P_FuelBomb, UnitType::P_ElectricBarrie}) profile().ObtainUnit(kind);
    ASSERT_EQ(squad().size(), 5u);
    ASSERT_TRUE(home());
    EXPECT_EQ(namesOnLine(squadLine()->text), namesOf(squad()));
    EXPECT_TRUE(lineFits()) << squadLine()->text;
  }
}

}  // namespace
}  // namespace lh::test
