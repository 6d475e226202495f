// The battle's head-up display on the real content: the map progress row shows where the
// player stands in the campaign (the map, the next one, a marker per level with the passed
// ones lit), and the wave bar says which wave is running, from the first to the last.

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/Level.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Map.h"
#include "game/data/PlayerProfile.h"
#include "game/interface/GameIcons.h"
#include "game/interface/MapUIProgress.h"
#include "game/units/BattleData.h"
#include "tests/game/startup/FlowFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lh::test {
namespace {

// Compares what the battle screen displays with the level and map data behind it. Each test boots
// a fresh game at a chosen progress and goes from the main menu through the play button to the
// gameplay screen. The map row is then read once, after the screen has had time to settle, while
// the wave label is sampled before every frame as the bot fights the battle to its end. The
// helpers read through the running game, so they are of use only after a boot.
class BattleHudTest : public FlowFixture {
 protected:
  World& world() { return game->world(); }
  static Level* level() {
    LevelManager* levels = LevelManager::Instance();
    return levels && levels->map() ? levels->map()->curLv.get() : nullptr;
  }
  // Takes the first Text found under the panel, or null when the panel is absent.
  Text* waveLabel() {
    GameObject* panel = world().findObject("WavePanel");
    return panel ? panel->getComponentInChildren<Text>() : nullptr;
  }
};

struct ProgressCase {
  int progress;
  const char* map, *next;
  int passed;  // levels of the map already won
};

TEST_F(BattleHudTest, TheMapRowShowsTheMapTheNextOneAndThePassedLevels) {
  // Progress 18 is two full maps of seven plus 4, so it stands on Map3 with four levels passed;
  // after the last map the row names Map1 again.
  for (ProgressCase c : {ProgressCase{0, "Map1", "Map2", 0}, ProgressCase{2, "Map1", "Map2", 2},
                         ProgressCase{7 * 2 + 4, "Map3", "Map1", 4}}) {
    SCOPED_TRACE(testing::Message() << "progress " << c.progress);
    game.reset();
    bootAt(c.progress);
    ASSERT_TRUE(home());
    ASSERT_TRUE(tap("PlayButton"));
    ASSERT_TRUE(until(MenuName::Gameplay, 2));
    world().stepSeconds(1);
    auto* row = world().findObjectOfType<MapUIProgress>();
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->gameObject().activeInHierarchy()) << "the map row is shown in battle";
    const MapConfig* maps = BattleData::mapConfig();
    auto map = maps->GetMapDetail(enumFromName<MapID>(c.map).value());
    auto next = maps->GetMapDetail(enumFromName<MapID>(c.next).value());
    ASSERT_TRUE(map && next);
    EXPECT_EQ(row->currMap->sprite, map->icon);
    EXPECT_EQ(row->nextMap->sprite, next->icon);
    std::vector<Image*> markers;
    // Inactive children are skipped, so the row may hold spare markers; the active ones must match
    // the map's level count.
    for (Transform* t : row->lvParent->transform().children())
      if (t->gameObject().activeSelf()) markers.push_back(t->gameObject().getComponent<Image>());
    ASSERT_EQ(markers.size(), map->levels.size());
    for (size_t i = 0; i < markers.size(); ++i) {
      // With 4 passed, markers 0 to 3 carry the map's turret icon, and marker 4, the level about
      // to be played, is still gray.
      EXPECT_EQ(markers[i]->sprite, int(i) < c.passed ? map->turretIcon : row->grayTurret) << "marker " << i;
      // The markers lie in a row inside the panel, left to right.
      const UiRect r = markers[i]->gameObject().getComponent<RectTransform>()->screenRect();
      const UiRect panel = row->gameObject().getComponent<RectTransform>()->screenRect();
      EXPECT_TRUE(r.x >= panel.x && r.right() <= panel.right() && r.y >= panel.y && r.bottom() <= panel.bottom())
          << "marker " << i << " outside its panel";
      // The comparison is strict, so neighbouring markers may not even touch.
      if (i > 0) EXPECT_GT(r.x, markers[i - 1]->gameObject().getComponent<RectTransform>()->screenRect().right());
    }
    // The checks above only compare sprite names; this one makes sure each name has a picture to
    // draw.
    for (const std::string& sprite : {map->icon, next->icon, map->turretIcon, row->grayTurret})
      EXPECT_TRUE(GameIcons::HasPicture(sprite)) << sprite << " is drawn as a picture";
  }
}

TEST_F(BattleHudTest, TheWaveBarCountsTheWavesFromTheFirstToTheLast) {
  for (int progress : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "progress " << progress);
    game.reset();
    bootAt(progress);
    ASSERT_TRUE(home());
    ASSERT_TRUE(tap("PlayButton"));
    ASSERT_TRUE(until(MenuName::Gameplay, 2));
    game->bot().beginBattle(world());
    Level* l = level();
    ASSERT_TRUE(l && l->data);
    const size_t waves = l->data->waves.size();
    ASSERT_GT(waves, 1u) << "a level of one wave shows nothing here";
    Text* label = waveLabel();
    ASSERT_NE(label, nullptr);
    std::vector<std::string> seen;
    // The frame limit keeps a stalled battle from hanging the test; normally the loop ends when
    // another screen comes up on top.
    for (int frame = 0; frame < 60 * 300 && top() == MenuName::Gameplay; ++frame) {
      // Only changes are recorded, so a label that holds for many frames gives one entry, while a
      // skipped wave or a jump back spoils the sequence. The first sample comes before any frame
      // of this loop, so the label must already show wave 1.
      if (seen.empty() || seen.back() != label->text) seen.push_back(label->text);
      game->bot().beforeFrame(world());
      world().frame(Autoplay::kFrameSeconds);
    }
    ASSERT_EQ(top(), MenuName::Win) << "the bot wins these levels";
    std::vector<std::string> expected;
    // For two waves this gives "Wave 1/2" and "Wave 2/2".
    for (size_t w = 1; w <= waves; ++w) expected.push_back("Wave " + std::to_string(w) + "/" + std::to_string(waves));
    EXPECT_EQ(seen, expected);
  }
}

}  // namespace
}  // namespace lh::test
