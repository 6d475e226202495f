// A player's save that the disk stops taking: the game goes on, the player is told once that
// progress cannot be saved (and once when it can again), and what was earned meanwhile is
// stored as soon as the store takes writes.

#include "game/data/PlayerProfile.h"
#include "game/interface/NoticeText.h"
#include "engine/ui/Text.h"
#include "tests/game/startup/FlowFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

namespace lh::test {
namespace {

class SaveFailureTest : public FlowFixture {
 protected:
  // Runs SQL on the save file from outside the game, as another program (or the disk) would.
  void onFile(const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(savePath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  std::string savePath() const { return dir.file("preferences.sqlite3"); }

  void bootOnSave() {
    AutoplayOptions options;
    options.seed = 5;
    options.dataDir = dir.path().string();
    options.savePath = savePath();
    game = std::make_unique<Autoplay>(options);
    std::string error;
    ASSERT_TRUE(game->boot(&error)) << error;
  }
  // Frames for `seconds`, or until `menu` is on top, noting each notice as it comes on screen.
  bool watch(float seconds, MenuName menu = MenuName::None, bool withBot = false) {
    for (float t = 0; t < seconds; t += Autoplay::kFrameSeconds) {
      if (menu != MenuName::None && top() == menu) return true;
      if (withBot) game->bot().beforeFrame(game->world());
      game->world().frame(Autoplay::kFrameSeconds);
      std::vector<NoticeText*> now;
      for (NoticeText* n : game->world().findObjectsOfType<NoticeText>()) {
        if (!n->gameObject().activeInHierarchy()) continue;
        now.push_back(n);
        if (std::find(showing.begin(), showing.end(), n) == showing.end())
          if (Text* text = n->text.get()) shown.push_back(text->text);
      }
      showing = now;
    }
    return menu == MenuName::None || top() == menu;
  }
  size_t shownCount(const std::string& part) const {
    return static_cast<size_t>(std::count_if(shown.begin(), shown.end(), [&](const std::string& s) {
      return s.find(part) != std::string::npos;
    }));
  }

  TempFolder dir;
  std::vector<NoticeText*> showing;
  std::vector<std::string> shown;
};

TEST_F(SaveFailureTest, TheWinOnAStoreThatRefusesWritesIsToldOnceAndStoredWhenItTakesThemAgain) {
  bootOnSave();
  ASSERT_TRUE(home());
  onFile("CREATE TRIGGER refuse BEFORE UPDATE ON preferences BEGIN SELECT RAISE(ABORT, 'the disk refused'); END;"
         "CREATE TRIGGER refuse_new BEFORE INSERT ON preferences BEGIN SELECT RAISE(ABORT, 'the disk refused'); END;");
  LogCapture log;
  const int progressBefore = game->session().profile()->UserData().currentProgress;
  ASSERT_TRUE(tap("PlayButton"));
  ASSERT_TRUE(watch(1, MenuName::Gameplay));
  game->bot().beginBattle(game->world());
  ASSERT_TRUE(watch(300, MenuName::Win, true));
  watch(2);
  ASSERT_TRUE(spinAndClaim());
  watch(4);
  EXPECT_EQ(shownCount("Progress cannot be saved: the disk refused"), 1u) << "told once, in the game; shown: " << ::testing::PrintToString(shown);
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const LogLine& l) { return l.text.find("could not be stored") != std::string::npos; }),
            1) << "logged once";
  PlayerProfile* profile = game->session().profile();
  const int progress = profile->UserData().currentProgress;
  EXPECT_EQ(progress, progressBefore + 1) << "the win counts in the game";
  EXPECT_TRUE(profile->HasDataChange());

  onFile("DROP TRIGGER refuse; DROP TRIGGER refuse_new;");
  watch(3);
  EXPECT_EQ(shownCount("Progress is saved again"), 1u);
  EXPECT_FALSE(profile->HasDataChange());
  PreferenceStore check;
  ASSERT_TRUE(check.open(savePath(), PreferenceStore::Access::ReadOnly));
  EXPECT_NE(check.getString(PlayerProfile::saveKey).find("\"currentProgress\":" + std::to_string(progress)),
            std::string::npos)
      << "the level won while the store refused is stored";
}

}  // namespace
}  // namespace lh::test
