// Battles played headless on the game's real content, through the start-up scene, the game
// scene and the bot.

#include "engine/storage/ResourceStore.h"
#include "game/battle/GameController.h"
#include "game/battle/Level.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Map.h"
#include "game/battle/SpawnUnitController.h"
#include "game/battle/UnitManager.h"
#include "game/data/PlayerProfile.h"
#include "game/data/PlayerUnitConfig.h"
#include "game/data/PlayerUnitDataDetail.h"
#include "game/startup/Autoplay.h"
#include "game/startup/AutoplaySession.h"
#include "game/startup/GameTypes.h"
#include "game/units/Turret.h"
#include "game/units/Unit.h"
#include "tests/game/startup/GameContentTest.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace lh::test {
namespace {

// Plays whole battles without a window and checks their outcome, their report and the state they
// leave in the player's profile. Each test fills an AutoplayOptions and either boots an Autoplay
// and drives it with playLevel or run, or hands the options to AutoplaySession. Managers and the
// profile are reached through static Instance() calls, so tests look them up after boot. Two tests
// settle the battle themselves through the afterFrame hook, which makes the expected counts exact.
class AutoplayTest : public GameContentTest {
 protected:
  // Gives null while there is no level manager or no map, so callers test the result before using
  // it.
  static Level* level() {
    LevelManager* levels = LevelManager::Instance();
    return levels && levels->map() ? levels->map()->curLv.get() : nullptr;
  }
  // The test plays the army: every enemy dies the frame it comes out.
  static void killEveryEnemy(World&) {
    UnitManager* units = UnitManager::Instance();
    if (!units) return;
    // The loop walks its own vector of references, so a death that changes the manager's list
    // cannot upset the iteration.
    std::vector<Ref<Unit>> live = units->enemies();
    for (const Ref<Unit>& u : live)
      if (Unit* enemy = u.get()) {
        enemy->ForceDie();
        enemy->currentHealth();
      }
  }
};

TEST_F(AutoplayTest, StartUpBringsTheGameSceneUpBehindTheMenuWithTheMapOfTheProgress) {
  AutoplayOptions options;
  // Maps have seven levels each, so 9 = 7 + 2 passes the whole of Map1 and lands on index 2 of the
  // second map.
  options.progress = 9;  // Map2, Level2
  Autoplay play(options);
  std::string error;
  ASSERT_TRUE(play.boot(&error)) << error;
  EXPECT_EQ(play.world().sceneName(), "SampleScene");
  ASSERT_NE(level(), nullptr);
  EXPECT_EQ(level()->id(), LevelID::Level2);
  EXPECT_EQ(LevelManager::Instance()->map()->gameObject().name(), "Map2");
  EXPECT_EQ(GameController::Instance()->GameState(), GameState::Pregame);
  EXPECT_EQ(level()->portals.size(), 3u);
}

TEST_F(AutoplayTest, WinningAdvancesTheProgressStoresItAndTheNextBattleIsTheNextLevel) {
  AutoplayOptions options;
  // With no units placed, the outcome rests on the hook set below and not on how well the bot
  // plays.
  options.placeUnits = false;
  Autoplay play(options);
  std::string error;
  ASSERT_TRUE(play.boot(&error)) << error;
  // The hook stays set after the first battle, so it also wins the second one further down.
  play.afterFrame = killEveryEnemy;
  const AutoplayResult first = play.playLevel();
  EXPECT_TRUE(first.won);
  EXPECT_EQ(first.map, "Map1");
  EXPECT_EQ(first.level, "Level0");
  EXPECT_EQ(first.enemiesSpawned, 10);  // Config_Map's two waves of five
  EXPECT_EQ(first.enemiesKilled, 10);
  EXPECT_GT(first.gameSeconds, 1.0);
  PlayerProfile* profile = PlayerProfile::Instance();
  EXPECT_EQ(profile->UserData().currentProgress, 1);
  // With nothing stored the text falls back to an empty object and the missing key reads as -1, so
  // an unsaved profile fails the comparison instead of passing as 0.
  const auto stored = nlohmann::json::parse(play.store().getString(PlayerProfile::saveKey, "{}"), nullptr, false);
  EXPECT_EQ(stored.value("currentProgress", -1), 1);

  // The same Autoplay plays on without a new boot; the progress of 1 reached by the first win is
  // what selects Level1.
  const AutoplayResult second = play.playLevel();
  EXPECT_EQ(second.level, "Level1");
  EXPECT_TRUE(second.won);
}

TEST_F(AutoplayTest, ABattleWhoseTurretFallsIsLostAndTheLevelIsPlayedAgain) {
  AutoplayOptions options;
  options.placeUnits = false;
  Autoplay play(options);
  std::string error;
  ASSERT_TRUE(play.boot(&error)) << error;
  // The turret falls as soon as the first enemy is out.
  play.afterFrame = [](World&) {
    UnitManager* units = UnitManager::Instance();
    Level* l = level();
    // Frames before the first enemy do nothing. The turret is felled in the first frame that shows
    // one, which is why exactly one spawn is expected below.
    if (!units || units->enemies().empty() || !l) return;
    if (Turret* turret = l->curTurret.get()) {
      turret->ForceDie();
      turret->currentHealth();
    }
  };
  const AutoplayResult lost = play.playLevel();
  EXPECT_FALSE(lost.won);
  // A battle that ran out of time would not be won either, so this tells a fallen turret from a
  // timeout.
  EXPECT_FALSE(lost.timedOut);
  EXPECT_EQ(lost.enemiesSpawned, 1);
  EXPECT_EQ(PlayerProfile::Instance()->UserData().currentProgress, 0);
  EXPECT_TRUE(UnitManager::Instance()->enemies().empty());  // the lose screen cleared the field
  // Replaces the hook that fells the turret; left in place, it would lose the retry as well.
  play.afterFrame = killEveryEnemy;
  const AutoplayResult retry = play.playLevel();
  EXPECT_EQ(retry.level, "Level0");
  EXPECT_TRUE(retry.won);
}

TEST_F(AutoplayTest, TheSameSeedGivesTheSameReportByteForByte) {
  // Each call builds its own Autoplay, which is destroyed on return, so a run starts from a fresh
  // boot and shares only the game's content with the others.
  auto report = [](uint64_t seed) {
    AutoplayOptions options;
    options.seed = seed;
    // 21 is three maps of seven levels, the first progress beyond the last level of Map3.
    options.progress = 21;  // generated waves: the seed decides them
    options.levels = 2;
    options.maxGameSeconds = 60;
    Autoplay play(options);
    std::string error;
    // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns a
    // string.
    EXPECT_TRUE(play.boot(&error)) << error;
    return Autoplay::reportJson(seed, play.run({}));
  };
  const std::string a = report(7);
  // Comparing the raw text makes key order and number formatting count too, not just the parsed
  // values.
  EXPECT_EQ(a, report(7));
  EXPECT_NE(a, report(8)) << "another seed plays another game";
  // The report of seed 7 on the shipped content, pinned. A change of content or of the battle's
  // rules changes it: check the new report reads right, then pin its hash here.
  constexpr uint64_t kPinned = 1188574209937884539ull;
  uint64_t hash = 14695981039346656037ull;  // FNV-1a, the same on every machine
  // The unsigned char keeps bytes above 127 from being sign-extended, and the 64-bit unsigned
  // product wraps by definition, so the result does not depend on the platform.
  for (unsigned char c : a) hash = (hash ^ c) * 1099511628211ull;
  EXPECT_EQ(hash, kPinned) << "the report of seed 7 is now:\n" << a;
  const auto parsed = nlohmann::json::parse(a);
  EXPECT_EQ(parsed["seed"], 7);
  // Must stop the test on a wrong count, since the loop below indexes the first level.
  ASSERT_EQ(parsed["levels"].size(), 2u);
  for (const char* key : {"map", "level", "result", "game_seconds", "enemies_spawned", "enemies_killed", "units_placed",
                          "boosters_used", "booster_kills"})
    EXPECT_TRUE(parsed["levels"][0].contains(key)) << key;
}

TEST_F(AutoplayTest, TheSessionPrintsALinePerBattleAndWritesTheReport) {
  TempFolder folder;
  const std::string path = folder.file("report.json");
  AutoplayOptions options;
  options.levels = 1;
  options.maxGameSeconds = 5;
  std::FILE* out = std::tmpfile();
  ASSERT_EQ(AutoplaySession::run(options, path, out), AutoplaySession::kExitOk);
  // The session has just written to this stream; C requires a reposition before the same stream is
  // read.
  std::rewind(out);
  char buffer[512] = {};
  ASSERT_NE(std::fgets(buffer, sizeof buffer, out), nullptr);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test that
  // leaves the rest of the line free.
  EXPECT_EQ(std::string(buffer).rfind("Map1  Level0  lost", 0), 0u) << buffer;
  std::fclose(out);
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_EQ(nlohmann::json::parse(text.str())["levels"][0]["result"], "lost");

  // The parent folders do not exist, so the report cannot be written, and the session must say so
  // through its exit code.
  EXPECT_EQ(AutoplaySession::run(options, folder.file("no/such/folder/report.json"), std::tmpfile()),
            AutoplaySession::kExitReport);
}

TEST_F(AutoplayTest, AGivenSquadIsOwnedEquippedAndLevelledBeforeTheBattleIsSetUp) {
  std::string error;
  {
    AutoplayOptions options;
    // The repeated P_Tank must collapse to one entry, with the order of first appearance kept.
    options.squad = {"P_Tank", "P_Swat", "P_Tank"};
    // The level is capped per kind: asked for 4, the tank ends at 3 and P_Swat gets the full 4.
    options.unitLevel = 4;  // past the tank's three levels
    Autoplay play(options);
    ASSERT_TRUE(play.boot(&error)) << error;
    PlayerProfile* profile = PlayerProfile::Instance();
    const PlayerPersistentData& data = profile->UserData();
    EXPECT_EQ(data.equippedUnits, (std::vector<UnitType>{UnitType::P_Tank, UnitType::P_Swat}));
    EXPECT_TRUE(profile->IsUnitObtained(UnitType::P_Tank));
    EXPECT_TRUE(profile->IsUnitObtained(UnitType::P_AkShoot));  // the new profile's kinds stay owned
    EXPECT_EQ(data.unitLevelData.at(UnitType::P_Tank), 3);
    EXPECT_EQ(data.unitLevelData.at(UnitType::P_Swat), 4);
    // The battle's templates carry the statistics of those levels.
    const PlayerUnitConfig* config = profile->playerUnitConfig();
    SpawnUnitController* spawner = SpawnUnitController::Instance();
    ASSERT_TRUE(config && spawner);
    Unit* swat = spawner->units().at(UnitType::P_Swat).get();
    ASSERT_TRUE(swat && swat->data);
    // Levels count from 1 and the table from 0, so level 4 reads entry 3.
    EXPECT_FLOAT_EQ(swat->data->health,
                    config->GetUnitDataDetail(UnitType::P_Swat)->upgradeDataDetails.hpPerLevels.at(3));
  }
  // The block above has ended, so the first Autoplay is gone before this one boots. The profile is
  // then fetched again, not reused.
  AutoplayOptions preset;
  // A single preset name takes the place of a list of kinds; boot expands it into the squad that
  // boughtKinds() lists.
  preset.squad = {Autoplay::kBoughtSquad};
  Autoplay bought(preset);
  ASSERT_TRUE(bought.boot(&error)) << error;
  const PlayerPersistentData& after = PlayerProfile::Instance()->UserData();
  ASSERT_EQ(after.equippedUnits.size(), Autoplay::boughtKinds().size());
  for (UnitType kind : after.equippedUnits) EXPECT_EQ(after.unitLevelData.at(kind), Autoplay::kBoughtLevel);
}

TEST_F(AutoplayTest, ASquadThatCannotBeEquippedStopsTheStartWithOneLine) {
  struct Case {
    std::vector<std::string> squad;
    std::string savePath;
    std::string mentions;
    // Only the last case sets this; the others leave it out and get false.
    bool shop = false;
  };
  TempFolder folder;
  // In order: a name that is no player unit, an unknown name, six kinds against a limit of five, a
  // squad combined with a save file, and the shop combined with a save file. The last has an empty
  // squad, so the shop alone must cause the refusal.
  for (const Case& c : {Case{{"P_Swat", "E_Alien"}, "", "'E_Alien'"}, Case{{"P_Nobody"}, "", "'P_Nobody'"},
                        Case{{"P_Swat", "P_Tank", "P_TvMan", "P_Goku", "P_Saitama", "P_FireMan"}, "", "at most 5"},
                        Case{{"P_Swat"}, folder.file("save.sqlite3"), "scratch profile"},
                        Case{{}, folder.file("save.sqlite3"), "coins of the player's save", true}}) {
    AutoplayOptions options;
    options.squad = c.squad;
    options.shop = c.shop;
    options.savePath = c.savePath;
    Autoplay play(options);
    std::string error;
    EXPECT_FALSE(play.boot(&error)) << c.mentions;
    // Only a fragment is matched, so the message may be reworded as long as it still names the
    // cause.
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace lh::test
