// Queries over the configuration: per-level records and their clamps, strengthened enemies,
// the win wheel's rewards, progress, and the check of what the content must hold.

#include "engine/core/Log.h"
#include "tests/game/data/ProfileFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>

namespace lh {
namespace {

using testing::ProfileTest;

// Levels count from 1, and each table is clamped by its own length. Level 3 reads the third health
// and damage entries, 300 and 30, but the last of two prices, 700; level 9 reads 500, 50 and 700;
// level -3 reads the first entries, as level 1 does.
TEST_F(ProfileTest, PerLevelRecordsClampToTheTables) {
  start();
  const PlayerUnitConfig& c = *data.playerUnitConfig();
  struct Case {
    int level;
    float health, damage, price;
  } cases[] = {
      {-3, 100, 10, 500}, {0, 100, 10, 500}, {1, 100, 10, 500}, {2, 200, 20, 700},
      {3, 300, 30, 700},  // P_Swat has two prices: every higher level reads the last
      {5, 500, 50, 700},  {9, 500, 50, 700},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.level);
    auto r = c.GetPlayerDataDetail(UnitType::P_Swat, k.level);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->health, k.health);
    EXPECT_EQ(r->attackData.attackDamage, k.damage);
    EXPECT_EQ(r->price, k.price);
    EXPECT_FLOAT_EQ(r->attackData.criticalStrikeChance, 0.3f);  // the base record's
    EXPECT_EQ(r->energyCost, 20);
    EXPECT_EQ(r->energyToGain, 0);
    // The per-level record carries the chosen figures only; the tables they came from are left
    // out.
    EXPECT_TRUE(r->upgradeDataDetails.hpPerLevels.empty());
  }
  EXPECT_EQ(*c.GetPlayerDataDetail(UnitType::P_Swat, 2)->unitMesh.Meshes, std::vector<std::string>{"P_Swat_Lv2"});

  // Unlike the unit levels above, this argument counts from 0: 0 reads the first entry, and 40
  // falls back to the last of three.
  EXPECT_EQ(c.GetCoinToUpgrade(0), 200);
  EXPECT_EQ(c.GetCoinToUpgrade(1), 300);
  EXPECT_EQ(c.GetCoinToUpgrade(2), 450);
  EXPECT_EQ(c.GetCoinToUpgrade(40), 450);

  // The capture has to exist before the query, or the message would be missed. The kind is a valid
  // enumerator without a record in the small content, and the answer is empty.
  LogCapture log;
  EXPECT_FALSE(c.GetPlayerDataDetail(UnitType::P_DeathVader, 1));
  EXPECT_TRUE(log.contains("Config_PlayerUnit has no record for P_DeathVader"));
}

TEST_F(ProfileTest, EnemyStrengthMultipliesHealthDamageAndSpeedOnly) {
  start();
  auto base = data.enemyUnitConfig()->GetUnitDataDetail(UnitType::E_Punching);
  auto same = data.enemyUnitConfig()->GetUnitDataByLevelMutilpler(UnitType::E_Punching, 1);
  EXPECT_EQ(same->health, base->health);
  EXPECT_EQ(same->attackData, base->attackData);
  // From the base record, 100 health becomes 250, 10 damage 25 and 1.5 attack speed 3.75, while
  // range 2 and critical chance 0.1 stay as they are.
  auto strong = data.enemyUnitConfig()->GetUnitDataByLevelMutilpler(UnitType::E_Punching, 2.5f);
  EXPECT_FLOAT_EQ(strong->health, 250);
  EXPECT_FLOAT_EQ(strong->attackData.attackDamage, 25);
  EXPECT_FLOAT_EQ(strong->attackData.attackSpeed, 3.75f);
  EXPECT_FLOAT_EQ(strong->attackData.attackRange, 2);
  EXPECT_FLOAT_EQ(strong->attackData.criticalStrikeChance, 0.1f);
  EXPECT_EQ(strong->energyToGain, 5);
  EXPECT_EQ(strong->allSkins.size(), 3u);
  EXPECT_FALSE(strong->unitMesh.Meshes) << "enemies wear their map's skin, not a mesh list";
}

TEST_F(ProfileTest, WheelRewardsGrowWithProgressAndShareTheNonCoinRecords) {
  start();
  user().currentProgress = 3;
  auto rewards = data.GetRewards();
  ASSERT_EQ(rewards.size(), 6u);
  EXPECT_EQ(rewards[0]->amount, 250);
  // Compares the records' identity, not their contents. The gold slot shows 250 at progress 3, and
  // the 100 in the configuration must survive, or the next call would start from a raised amount.
  EXPECT_NE(rewards[0], data.mapConfig()->rewards[0]) << "coin rewards are new records";
  EXPECT_EQ(data.mapConfig()->rewards[0]->amount, 100);
  EXPECT_EQ(rewards[2], data.mapConfig()->rewards[2]) << "other rewards are the configuration's own";
  // The unit slot is shared, so this write lands in the loaded configuration and the next
  // GetRewards call still shows it.
  rewards[4]->unitId = UnitType::P_Tank;  // what the wheel does when it prepares its slots
  EXPECT_EQ(data.GetRewards()[4]->unitId, UnitType::P_Tank);

  auto pool = data.GetUnitRewards();
  pool.clear();
  EXPECT_EQ(data.GetUnitRewards().size(), 2u) << "the caller gets a copy";
}

TEST_F(ProfileTest, BoosterLookUpTakesTheUnitBoosterFromItsOwnRecord) {
  start();
  // The kits list has a Unit entry of its own, named NotTheUnitBooster, so this passes only when
  // the separate units record answers.
  EXPECT_EQ(data.GetBoosterData(BoosterType::Unit)->kit, "UnitBooster");
  EXPECT_EQ(data.GetBoosterData(BoosterType::Nuke)->kit, "Nuke");
  EXPECT_FALSE(data.GetBoosterData(BoosterType::Count));
}

TEST_F(ProfileTest, ProgressPicksTheLevelTheMapAndTheSkin) {
  start();
  LogCapture log;
  // Seven levels to a map: 9 is 1 * 7 + 2. Energy is 100 + 10 * 9 = 190, and the level before it
  // has 180.
  user().currentProgress = 9;  // Map2, Level2
  EXPECT_EQ(data.GetMapPrefab(), "Map2");
  EXPECT_TRUE(log.contains("Load map: Map2"));
  EXPECT_EQ(data.GetCurLevelData()->energy, 190);
  EXPECT_EQ(data.GetPrevLevelData()->energy, 180);
  EXPECT_EQ(data.GetEnemySkin(UnitType::E_Punching)->mesh, "E_Punching_Desert");
  // Past the 21 configured levels the index wraps: 23 - 21 = 2, which has energy 100 + 10 * 2 =
  // 120 and brings back the City skin.
  user().currentProgress = 23;  // generated levels cycle: Map1, Level2
  EXPECT_EQ(data.GetCurLevelData()->energy, 120);
  EXPECT_EQ(data.GetEnemySkin(UnitType::E_Punching)->mesh, "E_Punching_City");
  // A kind without a record gives an empty answer, not some other kind's skin.
  EXPECT_FALSE(data.GetEnemySkin(UnitType::E_Witch));
}

TEST_F(ProfileTest, NextLevelMovesProgressAndMaximum) {
  start();
  // Going on from 3 with a maximum of 10 leaves the maximum alone. Going on from 21, past the
  // configured levels, sets it to the new progress even when it was higher: 30 becomes 22.
  struct Case {
    int current, max, newCurrent, newMax;
  } cases[] = {{0, 0, 1, 1}, {3, 10, 4, 10}, {20, 20, 21, 21}, {21, 30, 22, 22}, {40, 41, 41, 41}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    user().currentProgress = c.current;
    user().maxProgress = c.max;
    data.OnNextLevel();
    EXPECT_EQ(user().currentProgress, c.newCurrent);
    EXPECT_EQ(user().maxProgress, c.newMax);
    EXPECT_TRUE(profile.HasDataChange());
  }
}

TEST_F(ProfileTest, ContentGapsAreReportedWithAssetAndFieldAndFailTheLoad) {
  content.erase("Config_Booster");
  content["Config_Map"]["maps"][1]["levels"].erase(4);  // Map2 loses Level4
  // E_Witch is a valid kind name, so the field reads without error; the fault is that no enemy
  // record exists for it, which shows only when the assets are checked against each other.
  content["Config_Map"]["maps"][0]["levels"][2]["waves"][0]["unitsInWave"][0]["unitID"] = "E_Witch";
  content["Config_PlayerUnit"]["dataDetails"][6]["upgradeDataDetails"]["hpPerLevels"] = nlohmann::json::array();
  content["Config_DailyReward"]["items"].erase(0);
  content["Config_Shop"]["items"][0]["coinGet"] = "lots";
  folder.write(content);
  // Erasing the map entry is not enough, since write leaves older files in place.
  std::filesystem::remove(folder.path() / "config" / "Config_Booster.json");
  folder.mount(resources);

  LogCapture log;
  EXPECT_FALSE(data.LoadData(resources));
  // Stays true after a failed load, so it cannot stand in for LoadData's result.
  EXPECT_TRUE(data.IsDataLoaded());
  EXPECT_FALSE(data.boosterConfig());
  EXPECT_FALSE(data.shopConfig()) << "an asset that cannot be read stays empty";
  // An asset that reads well but breaks a rule is still kept, unlike the shop above, whose field
  // has the wrong type.
  ASSERT_TRUE(data.mapConfig());

  // The file is matched by its ending, since the folder's name changes from run to run; the field
  // path must match exactly and the message need only contain the words.
  auto reported = [&](const std::string& file, const std::string& where, const std::string& words) {
    for (const ContentError& e : data.loadErrors())
      if (e.file.ends_with(file) && e.where == where && e.message.find(words) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(reported("Config_Booster.json", "", "missing from the content folder"));
  EXPECT_TRUE(reported("Config_Shop.json", "items[0].coinGet", "expected a whole number"));
  EXPECT_TRUE(reported("Config_Map.json", "maps[1].levels", "Map2 has no level Level4"));
  EXPECT_TRUE(reported("Config_Map.json", "maps[0].levels[2].waves[0].unitsInWave[0].unitID", "E_Witch"));
  EXPECT_TRUE(reported("Config_PlayerUnit.json", "dataDetails[6].upgradeDataDetails.hpPerLevels", "P_Swat"));
  EXPECT_TRUE(reported("Config_DailyReward.json", "items", "5 days"));
  // Each fault must reach the log too, which is why the capture starts before the load.
  for (const ContentError& e : data.loadErrors()) EXPECT_TRUE(log.contains(e.text())) << e.text();
}

// Statistics the battle cannot use are refused at start, each with the field that holds it.
TEST_F(ProfileTest, StatisticsOutOfRangeAreRefusedWithTheirField) {
  using json = nlohmann::json;
  struct Case {
    const char* asset;
    std::vector<std::string> path;  // inside the asset; numbers index arrays
    json value;
    const char* where;
  };
  // 1e38 would still fit a float, whose largest value is about 3.4e38, so an upper limit has to
  // refuse it and not the conversion.
  const Case cases[] = {
      {"Config_EnemyUnit", {"dataDetails", "0", "health"}, 0, "dataDetails[0].health"},
      {"Config_EnemyUnit", {"dataDetails", "0", "health"}, -5, "dataDetails[0].health"},
      {"Config_EnemyUnit", {"dataDetails", "0", "attackData", "attackSpeed"}, 0, "dataDetails[0].attackData.attackSpeed"},
      {"Config_EnemyUnit", {"dataDetails", "0", "attackData", "attackDamage"}, 1e38, "dataDetails[0].attackData.attackDamage"},
      {"Config_PlayerUnit", {"dataDetails", "1", "health"}, 0, "dataDetails[1].health"},
      {"Config_PlayerUnit", {"dataDetails", "1", "upgradeDataDetails", "hpPerLevels", "2"}, -1,
       "dataDetails[1].upgradeDataDetails.hpPerLevels[2]"},
      {"Config_PlayerUnit", {"dataDetails", "1", "upgradeDataDetails", "atkSpeedPerLevels", "0"}, 0,
       "dataDetails[1].upgradeDataDetails.atkSpeedPerLevels[0]"},
      {"Config_Map", {"maps", "0", "levels", "3", "power"}, 1e38, "maps[0].levels[3].power"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // A new copy for each case, and a new manager below, keep one case's fault from showing up in
    // the next.
    std::map<std::string, json> changed = content;
    json* at = &changed[c.asset];
    // A step that starts with a digit indexes an array, any other names a field: dataDetails, 1,
    // health ends at the second kind's health. A misspelt name would add a field instead of
    // failing, because operator[] on a mutable JSON object inserts missing keys.
    for (const std::string& step : c.path)
      at = std::isdigit(static_cast<unsigned char>(step[0])) ? &(*at)[std::stoul(step)] : &(*at)[step];
    *at = c.value;
    folder.write(changed);
    folder.mount(resources);
    GameDataManager fresh;
    EXPECT_FALSE(fresh.LoadData(resources));
    const auto& errors = fresh.loadErrors();
    // One matching fault is enough, so others caused by the same value do not break the case.
    const bool named = std::any_of(errors.begin(), errors.end(), [&](const ContentError& e) {
      return e.file.ends_with(std::string(c.asset) + ".json") && e.where == c.where &&
             e.message.find("out of range") != std::string::npos;
    });
    EXPECT_TRUE(named) << (errors.empty() ? std::string("no fault") : errors.front().text());
  }
}

TEST_F(ProfileTest, ConfigurationFieldErrorsNameTheirPath) {
  content["Config_Map"]["maps"][2]["levels"][5]["waves"][0]["spawnPoint"] = "Portal9";
  folder.write(content);
  folder.mount(resources);
  EXPECT_FALSE(data.LoadData(resources));
  // Fatal, because the first fault is read on the next line.
  ASSERT_FALSE(data.loadErrors().empty());
  const ContentError& e = data.loadErrors()[0];
  EXPECT_EQ(e.where, "maps[2].levels[5].waves[0].spawnPoint");
  EXPECT_NE(e.message.find("'Portal9' is not one of Portal0, Portal1"), std::string::npos) << e.message;
  // One unreadable field leaves the whole asset empty, though the other maps were sound.
  EXPECT_FALSE(data.mapConfig());
}

TEST_F(ProfileTest, SoundFaultsNameTheClipAndItsField) {
  struct Case {
    std::function<void(nlohmann::json&)> damage;
    const char* where;
    const char* words;
  };
  // The small content has 16 clips, so the copy of the first lands at 16, and the repeat is the
  // one reported, not the original.
  const Case cases[] = {
      {[](nlohmann::json& s) { s["uiSounds"][3]["clip"] = "kazoo"; }, "uiSounds[3].clip", "no clip or music called 'kazoo'"},
      {[](nlohmann::json& s) { s["gameplaySounds"][1]["clip"] = "kazoo"; }, "gameplaySounds[1].clip", "'kazoo'"},
      {[](nlohmann::json& s) { s["bgm"] = "kazoo"; }, "bgm", "'kazoo'"},
      {[](nlohmann::json& s) { s["clips"].push_back(s["clips"][0]); }, "clips[16].name", "'BtnClick' is made twice"},
      {[](nlohmann::json& s) { s["music"][0]["variant"] = 3; }, "music[0].variant", "must be 0 to 2"},
      {[](nlohmann::json& s) { s["clips"][4]["layers"][0]["wave"] = "kazoo"; }, "clips[4].layers[0].wave",
       "expected sine, square, triangle, saw or noise"},
      {[](nlohmann::json& s) { s["clips"][4].erase("name"); }, "clips[4].name", "missing"},
  };
  const auto original = content;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    content = original;
    c.damage(content["Config_Sound"]);
    folder.write(content);
    folder.mount(resources);
    EXPECT_FALSE(data.LoadData(resources));
    // The same manager loads every case, so a count of 1 also shows that earlier faults are
    // dropped. For the clip that loses its name, it means the sound that plays it brings no second
    // complaint.
    ASSERT_EQ(data.loadErrors().size(), 1u);
    const ContentError& e = data.loadErrors()[0];
    EXPECT_TRUE(e.file.ends_with("Config_Sound.json")) << e.file;
    EXPECT_EQ(e.where, c.where);
    EXPECT_NE(e.message.find(c.words), std::string::npos) << e.message;
  }
  // Loading the undamaged content last shows that the failures came from the damage, and that a
  // manager recovers after failed loads.
  content = original;
  folder.write(content);
  folder.mount(resources);
  EXPECT_TRUE(data.LoadData(resources)) << "the fixture itself is sound";
}

}  // namespace
}  // namespace lh
