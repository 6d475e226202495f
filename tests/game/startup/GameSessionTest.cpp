// The one game session on the real content: every connection between the layers set by its
// wiring, the outside services of the data folder reached from the menus and the battle, and
// the analytics of a level played by the bot on a player's save.

#include "engine/core/Log.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/ServiceSettings.h"
#include "engine/storage/ResourceStore.h"
#include "game/battle/GameController.h"
#include "game/interface/UIController.h"
#include "game/interface/MenuServices.h"
#include "game/services/AdCard.h"
#include "game/services/ConsentDialog.h"
#include "game/services/OstrelBridge.h"
#include "game/startup/Autoplay.h"
#include "game/startup/GameSession.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>

namespace lh::test {
namespace {

class GameSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ContentError error;
    ASSERT_TRUE(ResourceStore::shared().mount(std::string(LANEHOLD_SOURCE_DIR) + "/content", &error)) << error.text();
  }
  void TearDown() override {
    game.reset();
    ResourceStore::shared().unmount();
  }

  // The game booted as a window boots it, behind its main menu, with the data folder's services.
  void boot(const ServiceSettings& settings, bool onSave = false) {
    dir.write(ServiceSettings::kFileName, settings.toJson());
    AutoplayOptions options;
    options.seed = 3;
    options.dataDir = dir.path().string();
    if (onSave) options.savePath = dir.file("preferences.sqlite3");
    game = std::make_unique<Autoplay>(options);
    std::string error;
    ASSERT_TRUE(game->boot(&error)) << error;
  }
  std::string analytics() const {
    std::ifstream in(dir.file(LocalAnalytics::kFileName));
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }

  TempFolder dir;
  std::unique_ptr<Autoplay> game;
};

TEST_F(GameSessionTest, EveryConnectionBetweenTheLayersIsSetByTheSessionsWiring) {
  boot(ServiceSettings{});
  EXPECT_EQ(game->session().unsetConnections(), std::vector<std::string>{});
}

// Start-up can be timed from outside: one line marks the first frame in which the main menu can
// be played, and no later frame repeats it.
TEST_F(GameSessionTest, OneLogLineMarksTheFirstPlayableFrameOfTheMainMenu) {
  LogCapture log;
  boot(ServiceSettings{});
  game->session().frame();
  game->world().stepSeconds(2);
  for (int i = 0; i < 30; ++i) game->session().frame();
  std::vector<std::string> marks;
  for (const LogLine& line : log.lines())
    if (line.level == LogLevel::Info && line.text.rfind("Main menu interactive, ", 0) == 0) marks.push_back(line.text);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_TRUE(marks[0].ends_with(" ms after start")) << marks[0];
  EXPECT_TRUE(game->session().battleReady());
}

TEST_F(GameSessionTest, TheMenusReachTheServicesOfTheDataFolder) {
  ServiceSettings s;
  s.adLoadDelay = 0.5f;
  s.adWatchSeconds = 2;
  s.remoteConfig = {{"rate_and_receive", "1"}};
  boot(s);
  World& world = game->world();
  world.stepSeconds(1);
  OstrelBridge* bridge = OstrelBridge::Instance();
  ASSERT_NE(bridge, nullptr);
  EXPECT_TRUE(bridge->GetCoinRate) << "the remote setting of the data folder";

  int granted = 0;
  MenuServices::ShowRewarded([&] { ++granted; });
  world.stepSeconds(1);
  EXPECT_EQ(granted, 0) << "granted only once the advertisement has run";
  world.stepSeconds(2);
  EXPECT_EQ(granted, 1);
  EXPECT_NE(analytics().find("\"Show_Reward_ADS\""), std::string::npos);
}

// A battle under way stands still while the advertisement plays, and runs on once the card is
// closed, watched to the end or skipped.
TEST_F(GameSessionTest, ABattleWaitsBehindTheAdvertisementsCard) {
  ServiceSettings s;
  s.adLoadDelay = 0.25f;
  s.adWatchSeconds = 3;
  boot(s);
  World& world = game->world();
  GameController* battle = GameController::Instance();
  ASSERT_NE(battle, nullptr);
  world.stepSeconds(1.5f);  // the main menu slides in
  ASSERT_TRUE(Autoplay::tap(world, "PlayButton"));
  ASSERT_EQ(battle->GameState(), GameState::Playing);
  world.stepSeconds(1);
  for (bool watch : {true, false}) {
    SCOPED_TRACE(watch ? "watched" : "skipped");
    int granted = 0;
    MenuServices::ShowRewarded([&] { ++granted; });
    world.stepSeconds(0.1f);  // the card comes up
    EXPECT_EQ(battle->GameState(), GameState::Pause);
    AdCard* card = world.findObjectOfType<AdCard>();
    ASSERT_NE(card, nullptr);
    if (watch) {
      world.stepSeconds(3.5f);
    } else {
      world.stepSeconds(1);
      EXPECT_EQ(battle->GameState(), GameState::Pause) << "still playing the advertisement";
      card->Close();
    }
    EXPECT_EQ(battle->GameState(), GameState::Playing);
    EXPECT_EQ(granted, watch ? 1 : 0);
    world.stepSeconds(1);  // the next one loads
  }
  // Outside a battle (its end, the menus) the state is left alone.
  battle->EndGame();
  MenuServices::ShowRewarded([] {});
  world.stepSeconds(3.5f);
  EXPECT_EQ(battle->GameState(), GameState::EndGame);
}

// On a first start two things greet the player: the consent question and the day's reward.
// They come one after the other, the question first, never one over the other. The session is
// started as the window starts it, on a new save in a new data folder.
TEST_F(GameSessionTest, OnAFirstStartTheConsentQuestionAndTheDailyRewardComeOneAfterTheOther) {
  dir.write(ServiceSettings::kFileName, ServiceSettings{}.toJson());  // inside the consent region
  SessionOptions options;
  options.dataDir = dir.path().string();
  options.savePath = dir.file("preferences.sqlite3");
  GameSession session(options);
  std::string error;
  ASSERT_TRUE(session.start(&error)) << error;
  World& world = session.world();
  auto dailyOpen = [] {
    UIController* ui = UIController::Instance();
    if (!ui) return false;
    for (const Ref<MenuBase>& m : ui->menuStack)
      if (m.get() && m->id() == MenuName::DailyReward) return true;
    return false;
  };
  auto asking = [&] {
    for (ConsentDialog* d : world.findObjectsOfType<ConsentDialog>())
      if (d->asking()) return true;
    return false;
  };
  bool asked = false;
  for (float t = 0; t < 8; t += GameSession::kFrameSeconds) {
    session.frame();
    asked = asked || asking();
    ASSERT_FALSE(asking() && dailyOpen()) << "both open at " << t << " s";
    ASSERT_FALSE(!asked && dailyOpen()) << "the reward came first, at " << t << " s";
  }
  ASSERT_TRUE(asked) << "a first start asks";
  EXPECT_TRUE(asking()) << "the question waits for an answer";
  EXPECT_FALSE(dailyOpen()) << "and the reward waits behind it";
  ASSERT_TRUE(Autoplay::tap(world, "Accept"));
  bool shown = false;
  for (float t = 0; t < 3 && !shown; t += GameSession::kFrameSeconds) {
    session.frame();
    shown = dailyOpen();
    EXPECT_FALSE(asking());
  }
  EXPECT_TRUE(shown) << "the day's reward comes once the question is answered";
}

// The bot on a player's save keeps the records a player's session keeps: a level's events in
// the order the battle sends them.
TEST_F(GameSessionTest, TheBotOnAPlayersSaveWritesTheLevelsAnalyticsInOrder) {
  boot(ServiceSettings{}, true);
  const AutoplayResult r = game->playLevel();
  ASSERT_TRUE(r.won);
  std::vector<std::string> events;
  std::istringstream lines(analytics());
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
    if (e.is_object() && e.contains("event")) events.push_back(e["event"].get<std::string>());
  }
  const std::vector<std::string> level{"Play_Level: Level0 map: Map1", "Player_Use: P_Barrie",
                                       "Player_Use: P_PunchCombo", "Player_Use: P_AkShoot",
                                       "Pass level: Level0 map: Map1"};
  auto at = std::search(events.begin(), events.end(), level.begin(), level.end());
  EXPECT_NE(at, events.end()) << "events: " << testing::PrintToString(events);
}

// A model's fault is found when the game starts, once, with its file and field, not each
// time a unit wearing it is placed in a battle.
TEST_F(GameSessionTest, AModelFaultStopsTheStartOnceWithItsFileAndField) {
  const std::filesystem::path copy = dir.path() / "content";
  std::filesystem::copy(std::string(LANEHOLD_SOURCE_DIR) + "/content", copy, std::filesystem::copy_options::recursive);
  const std::filesystem::path model = copy / "models" / "Model_P_Goku_Lv3.json";
  nlohmann::json doc = nlohmann::json::parse(std::ifstream(model));
  ASSERT_TRUE(doc["parts"][0].contains("shape"));
  doc["parts"][0]["segments"] = 100000;
  std::ofstream(model) << doc.dump();

  std::vector<ContentError> faults;
  EXPECT_FALSE(GameSession::checkContent(copy.string(), &faults));
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].file, model.string());
  EXPECT_EQ(faults[0].where, "parts[0].segments");
}

}  // namespace
}  // namespace lh::test

namespace lh::test {
namespace {

// A normal session, from the loading screen through battles won and lost and back to the menu,
// writes no warning or error twice: a line that repeats every frame hides the one that matters.
TEST_F(GameSessionTest, ANormalSessionRepeatsNoWarning) {
  LogCapture log;
  boot(ServiceSettings{});
  for (int i = 0; i < 3; ++i) game->playLevel();
  std::map<std::string, int> seen;
  for (const LogLine& line : log.lines())
    if (line.level >= LogLevel::Warning) ++seen[line.text];
  for (const auto& [text, times] : seen) EXPECT_EQ(times, 1) << text;
}

}  // namespace
}  // namespace lh::test
