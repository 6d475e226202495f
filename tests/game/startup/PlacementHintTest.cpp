// The first battle's lesson as a new player meets it: on level 1 a hand over the battlefield
// shows how to place until the first unit is placed by a tap; after that it never comes
// back, not in the next battle, not after the game is started again on the same save; and
// it never stands in the way of the tap it asks for.

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/SpawnUnitController.h"
#include "game/interface/PlacementHint.h"
#include "tests/game/startup/FlowFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace lh::test {
namespace {

class PlacementHintTest : public FlowFixture {
 protected:
  World& world() { return game->world(); }
  void boot(const std::string& save, int progress) {
    game.reset();
    AutoplayOptions options;
    options.seed = 5;
    options.progress = progress;
    options.savePath = save;
    game = std::make_unique<Autoplay>(options);
    std::string error;
    ASSERT_TRUE(game->boot(&error)) << error;
    world().stepSeconds(1.5f);
    ASSERT_TRUE(home());
    ASSERT_TRUE(tap("PlayButton"));
    ASSERT_TRUE(until(MenuName::Gameplay, 2));
    world().stepSeconds(1);
  }
  bool hintShown() {
    PlacementHint* h = world().findObjectOfType<PlacementHint>();
    return h && h->Showing();
  }
  int placed() { return SpawnUnitController::Instance()->tapPlacements; }
  TempFolder dir;
};

TEST_F(PlacementHintTest, ShownOnTheFirstBattleUntilTheFirstPlacementAndNeverAgain) {
  const std::string save = dir.file("prefs.db");
  boot(save, 0);
  ASSERT_TRUE(hintShown()) << "a new player's first battle";
  world().stepSeconds(5);
  EXPECT_TRUE(hintShown()) << "it waits for the player, however long";
  // The hint lies over the field, between the two bars, and lets taps through.
  PlacementHint* h = world().findObjectOfType<PlacementHint>();
  const UiRect r = h->hint->getComponent<RectTransform>()->screenRect();
  const float top = world().findObject("TopBar")->getComponent<RectTransform>()->screenRect().bottom();
  const float bottom = world().findObject("BottomBar")->getComponent<RectTransform>()->screenRect().y;
  EXPECT_GE(r.y, top);
  EXPECT_LE(r.bottom(), bottom);
  EXPECT_FALSE(world().system<UiSystem>().isPointerOverUi(r.centre())) << "a tap on the hint reaches the field";

  // The bot places by tapping the field as a player does.
  game->bot().beginBattle(world());
  for (int i = 0; i < 600 && placed() == 0; ++i) {
    game->bot().beforeFrame(world());
    world().frame(Autoplay::kFrameSeconds);
  }
  ASSERT_GT(placed(), 0);
  world().frame(Autoplay::kFrameSeconds);
  EXPECT_FALSE(hintShown()) << "gone with the first placement";
  ASSERT_TRUE(until(MenuName::Win, 300, true));
  EXPECT_FALSE(hintShown());

  // The same save on a new start, back on level 1: no lesson.
  boot(save, 0);
  EXPECT_FALSE(hintShown()) << "the first placement is remembered";
  world().stepSeconds(3);
  EXPECT_FALSE(hintShown());
}

TEST_F(PlacementHintTest, OnlyOnLevelOne) {
  boot(dir.file("later.db"), 3);
  world().stepSeconds(2);
  EXPECT_FALSE(hintShown());
}

}  // namespace
}  // namespace lh::test
