// Notices as a player meets them in a battle: a message of any length stays inside the
// screen for its whole rise, on a tall phone and on a landscape window, and is drawn over
// every other piece of interface (the wave bar it rises past, a menu that opens meanwhile).

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/BoosterManager.h"
#include "game/interface/NoticeText.h"
#include "tests/game/startup/FlowFixture.h"

#include <gtest/gtest.h>

namespace lh::test {
namespace {

class NoticeOnScreenTest : public FlowFixture {
 protected:
  World& world() { return game->world(); }
  NoticeText* shownNotice() {
    for (NoticeText* n : world().findObjectsOfType<NoticeText>())
      if (n->gameObject().activeInHierarchy()) return n;
    return nullptr;
  }
  // Whether nothing drawn after the notice's layer is an active part of the canvas.
  static bool drawnLast(NoticeText& notice) {
    Transform* layer = notice.transform().parent();
    Transform* canvas = layer ? layer->parent() : nullptr;
    if (!canvas) return false;
    const auto kids = canvas->children();
    bool after = false;
    for (Transform* k : kids) {
      if (k == layer) after = true;
      else if (after && k->gameObject().activeSelf()) return false;
    }
    return after;
  }
};

struct ScreenCase {
  int width, height;
};

TEST_F(NoticeOnScreenTest, TheBoosterNoticeStaysInsideTheScreenAndOverTheInterfaceAllItsLife) {
  for (ScreenCase screen : {ScreenCase{576, 1024}, ScreenCase{1280, 720}, ScreenCase{360, 780}, ScreenCase{800, 480}}) {
    SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height);
    game.reset();
    bootAt(0);
    world().system<UiSystem>().setScreenSize({float(screen.width), float(screen.height)});
    world().stepSeconds(0.5f);
    ASSERT_TRUE(home());
    ASSERT_TRUE(tap("PlayButton"));
    world().stepSeconds(1);
    // No unit boosters at the start: a tap on that button is answered by the longest notice.
    ASSERT_TRUE(tap("UnitBooster"));
    NoticeText* notice = shownNotice();
    ASSERT_NE(notice, nullptr);
    ASSERT_EQ(notice->text->text, BoosterManager::kNoBoosterNotice);
    RectTransform* rt = notice->gameObject().getComponent<RectTransform>();
    for (int frame = 0; frame < 200 && notice->gameObject().activeInHierarchy(); ++frame) {
      const UiRect r = rt->screenRect();
      ASSERT_GE(r.x, 0) << "frame " << frame;
      ASSERT_GE(r.y, 0) << "frame " << frame;
      ASSERT_LE(r.right(), screen.width) << "frame " << frame;
      ASSERT_LE(r.bottom(), screen.height) << "frame " << frame;
      // The words fit the panel: no line is wider than the label.
      RectTransform* label = notice->text->gameObject().getComponent<RectTransform>();
      const TextLayout& lines = notice->text->layoutFor(world().system<UiSystem>(), label->size());
      ASSERT_LE(lines.width(), label->size().x + 0.5f) << "frame " << frame;
      ASSERT_LE(lines.height(), label->size().y + 0.5f) << "frame " << frame;
      ASSERT_TRUE(drawnLast(*notice)) << "frame " << frame;
      world().frame(Autoplay::kFrameSeconds);
    }
    EXPECT_FALSE(notice->gameObject().activeInHierarchy()) << "the notice went away";
  }
}

TEST_F(NoticeOnScreenTest, ANoticeShownBeforeAMenuOpensStaysOverIt) {
  bootAt(0);
  ASSERT_TRUE(home());
  ASSERT_TRUE(tap("PlayButton"));
  world().stepSeconds(1);
  ASSERT_TRUE(tap("UnitBooster"));
  NoticeText* notice = shownNotice();
  ASSERT_NE(notice, nullptr);
  // The pause popup opens while the notice rises.
  ASSERT_TRUE(tap("PauseButton"));
  ASSERT_EQ(top(), MenuName::Setting);
  world().frame(Autoplay::kFrameSeconds);
  ASSERT_TRUE(notice->gameObject().activeInHierarchy());
  EXPECT_TRUE(drawnLast(*notice));
}

}  // namespace
}  // namespace lh::test
