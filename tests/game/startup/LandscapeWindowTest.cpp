// The game in a landscape window (1280x720, and a full-HD one), as a desktop player starts it:
// the interface is as big as on a phone rather than shrunk into a portrait column, so the
// battle's unit buttons and their names read at a phone's size; and the shop's cards keep
// their shape instead of stretching across the window.

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/ShopUnitItemUI.h"
#include "game/interface/GameplayUI.h"
#include "tests/game/startup/FlowFixture.h"

#include <gtest/gtest.h>

namespace lh::test {
namespace {

class LandscapeWindowTest : public FlowFixture {
 protected:
  World& world() { return game->world(); }
  void boot(glm::vec2 screen) {
    game.reset();
    bootAt(0, 5, 0);
    world().system<UiSystem>().setScreenSize(screen);
    world().stepSeconds(1.5f);
    ASSERT_TRUE(home());
  }
  float pixelsPerUnit() { return world().findObjectOfType<Canvas>()->scaleFactor(); }
};

struct WindowCase {
  glm::vec2 screen;
};

TEST_F(LandscapeWindowTest, UnitButtonsReadAtAPhonesSize) {
  // On the 576x1024 phone a unit button is 92x148 pixels and its name 18 pixels high.
  for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(1920, 1080)}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    boot(screen);
    ASSERT_TRUE(tap("PlayButton"));
    ASSERT_TRUE(until(MenuName::Gameplay, 2));
    world().stepSeconds(1);
    auto* hud = UIController::Instance()->GetMenu<GameplayUI>(MenuName::Gameplay);
    ASSERT_FALSE(hud->unitButtons.empty());
    for (auto& b : hud->unitButtons) {
      const UiRect r = b->gameObject().getComponent<RectTransform>()->screenRect();
      EXPECT_GE(r.w, 0.85f * 92) << "button width in pixels";
      EXPECT_GE(r.h, 0.85f * 148) << "button height in pixels";
      EXPECT_LE(r.bottom(), screen.y + 0.5f);
    }
    const Text* name = hud->unitButtons.front()->gameObject().transform().find("Name")->gameObject().getComponent<Text>();
    const glm::vec2 box = name->gameObject().getComponent<RectTransform>()->size();
    EXPECT_GE(name->fittedFontSize(world().system<UiSystem>(), box) * pixelsPerUnit(), 0.85f * 12) << "name height in pixels";
  }
}

TEST_F(LandscapeWindowTest, TheShopsCardsKeepTheirShape) {
  for (glm::vec2 screen : {glm::vec2(576, 1024), glm::vec2(1280, 720), glm::vec2(1920, 1080)}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    boot(screen);
    ASSERT_TRUE(tap("ShopButton"));
    ASSERT_TRUE(until(MenuName::Shop, 2));
    world().stepSeconds(1);
    std::vector<ShopUnitItemUI*> cards = world().findObjectsOfType<ShopUnitItemUI>();
    int shown = 0;
    for (ShopUnitItemUI* c : cards) {
      if (!c->gameObject().activeInHierarchy()) continue;
      ++shown;
      const UiRect r = c->gameObject().getComponent<RectTransform>()->screenRect();
      const float shape = r.w / r.h;
      EXPECT_GT(shape, 0.8f) << c->gameObject().name();
      EXPECT_LT(shape, 1.6f) << c->gameObject().name() << " is stretched";
      EXPECT_LE(r.right(), screen.x + 0.5f);
    }
    EXPECT_GT(shown, 3);
  }
}

}  // namespace
}  // namespace lh::test
