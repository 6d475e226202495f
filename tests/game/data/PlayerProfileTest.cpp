// The profile's rules and its storage: the deferred store, the starting profile and its
// repair, unreadable saves, squad, coins, advertisements, levels, boosters, prompts.

#include "engine/core/Log.h"
#include "game/data/SaveCommands.h"
#include "game/data/SaveDocument.h"
#include "game/data/SaveRepair.h"
#include "tests/support/TempFolder.h"
#include "tests/game/data/ProfileFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

namespace lh {
namespace {

using testing::ProfileTest;
using U = UnitType;

// The starting profile is built in two steps: NewProfile gives the first three kinds, owned and
// equipped, and Initialize appends P_Goku and P_Saitama as owned only. The three idle steps show
// that neither step counts as a change, so a player who changes nothing leaves no row behind.
TEST_F(ProfileTest, FirstStartStoresNothingUntilTheFirstChange) {
  start();
  EXPECT_EQ(user().obtainUnits, (std::vector<U>{U::P_Barrie, U::P_PunchCombo, U::P_AkShoot, U::P_Goku, U::P_Saitama}));
  EXPECT_EQ(user().equippedUnits, (std::vector<U>{U::P_Barrie, U::P_PunchCombo, U::P_AkShoot}));
  EXPECT_EQ(user().today, now);
  EXPECT_EQ(user().atkLevel, 1);
  EXPECT_EQ(user().hpLevel, 0);
  for (int i = 0; i < 3; ++i) profile.FixedStep();
  EXPECT_FALSE(store.hasKey(PlayerProfile::saveKey));

  profile.SetSound(false);
  EXPECT_FALSE(store.hasKey(PlayerProfile::saveKey)) << "stored on the physics step, not at once";
  profile.FixedStep();
  // Reading the row back with the game's own reader and comparing whole structures covers the
  // members this test did not touch as well as the sound switch.
  PlayerPersistentData saved;
  ASSERT_TRUE(SaveDocument::Read(stored(), saved));
  EXPECT_EQ(saved, user()) << "the whole profile is stored";
  EXPECT_FALSE(profile.HasDataChange());
}

TEST_F(ProfileTest, StoredProfileLoadsAndGainsTheTwoStartingHeroes) {
  // The numbers 0, 4 and 22 are P_Barrie, P_Swat and P_Saitama. P_Saitama is owned already, so
  // P_Goku alone is appended, after the saved kinds, and the saved order is kept.
  store.setString(PlayerProfile::saveKey,
                  R"({"obtainUnits":[0,4,22],"equippedUnits":[4],"coin":900,"currentProgress":12})");
  start();
  EXPECT_EQ(user().obtainUnits, (std::vector<U>{U::P_Barrie, U::P_Swat, U::P_Saitama, U::P_Goku}));
  EXPECT_EQ(user().equippedUnits, std::vector<U>{U::P_Swat}) << "added, not equipped";
  EXPECT_EQ(profile.Coin(), 900);
  // The document does not hold this table, so the default from the constructor must survive the
  // load.
  EXPECT_EQ(user().adsNumsToUpgradeUnit, (std::vector<int>{0, 1, 2, 2, 3}));
  // Adding the heroes does not mark the profile as changed. The row stays as it was until a real
  // change, and the addition must therefore be repeatable on the next load.
  EXPECT_FALSE(profile.HasDataChange());
}

TEST_F(ProfileTest, UnreadableSaveIsKeptAsideAndANewProfileUsed) {
  // One member of the wrong type refuses the whole document: the readable progress of 15 is not
  // rescued, and the new profile starts at 0.
  const std::string broken = R"({"coin":"lots","currentProgress":15})";
  store.setString(PlayerProfile::saveKey, broken);
  // The plain key is taken beforehand, so the copy has to move on to the suffix ".2". An earlier
  // copy must survive, as it may hold progress too.
  store.setString(PlayerProfile::unreadableKey, "an older unreadable save");
  LogCapture log;
  start();
  EXPECT_EQ(user().currentProgress, 0);
  EXPECT_EQ(user().obtainUnits.size(), 5u);
  EXPECT_EQ(stored(), "");
  EXPECT_EQ(store.getString(PlayerProfile::unreadableKey), "an older unreadable save");
  EXPECT_EQ(store.getString(std::string(PlayerProfile::unreadableKey) + ".2"), broken);
  EXPECT_TRUE(log.containsPart("The saved profile could not be read (coin: expected a whole number"));
  EXPECT_TRUE(log.containsPart("kept under the key 'tarsk_mirelle_2024.unreadable.2'"));

  std::string text, problem;
  // The save's key is empty once the row has been set aside, and the new profile is not stored
  // before its first change, so the printed view finds no save.
  EXPECT_FALSE(printableSaveDocument(store, text, problem));
  EXPECT_NE(problem.find("No save"), std::string::npos);
}

TEST_F(ProfileTest, ResetAndTheCommandLineViewOfTheSave) {
  start();
  profile.SetCoin(300);
  // The printed view reads the store and not the running profile, so the coins must be stored by a
  // step first.
  profile.FixedStep();
  std::string text, problem;
  ASSERT_TRUE(printableSaveDocument(store, text, problem)) << problem;
  // The line break, two spaces and trailing comma pin the indented form, with coins on a line of
  // their own at the top level.
  EXPECT_NE(text.find("\n  \"coin\": 300,\n"), std::string::npos) << text;

  // This reset works on the store alone. The running profile keeps its own data until ResetProfile
  // replaces it and asks for the scene to be loaded again.
  ASSERT_TRUE(resetSavedProfile(store, problem));
  EXPECT_EQ(stored(), "");
  profile.ResetProfile();
  EXPECT_EQ(profile.Coin(), 0);
  EXPECT_EQ(scenes, std::vector<std::string>{"SampleScene"});
}

// The command line's reset keeps an unreadable save aside first, as the game does.
TEST_F(ProfileTest, ResettingAnUnreadableSaveFromTheCommandLineKeepsItAside) {
  ASSERT_TRUE(store.setString(PlayerProfile::saveKey, R"({"coin":"lots"})"));
  std::string problem;
  ASSERT_TRUE(resetSavedProfile(store, problem)) << problem;
  EXPECT_EQ(stored(), "");
  EXPECT_EQ(store.getString(PlayerProfile::unreadableKey), R"({"coin":"lots"})");
  // The first copy still occupies the plain key, so a wrongly made copy of this readable save
  // would appear under ".2", which is the key checked below.
  ASSERT_TRUE(store.setString(PlayerProfile::saveKey, R"({"coin":12})"));
  ASSERT_TRUE(resetSavedProfile(store, problem));
  EXPECT_FALSE(store.hasKey(std::string(PlayerProfile::unreadableKey) + ".2")) << "a readable save is not copied";
}

TEST_F(ProfileTest, FailedStoreKeepsTheChangeUntilTheStoreTakesIt) {
  start();
  profile.SetCoin(5);
  // With the store closed, the write on the next step fails. The change must stay marked, or the
  // later steps would have nothing to retry.
  store.close();
  LogCapture log;
  for (int i = 0; i < 10; ++i) profile.FixedStep();
  EXPECT_TRUE(profile.HasDataChange());
  EXPECT_EQ(log.count("The profile could not be stored: " + store.lastError()), 1u) << "logged once";
  EXPECT_EQ(notices, std::vector<std::string>{"Progress cannot be saved: the preference store is not open"})
      << "the player is told once";
  EXPECT_FALSE(profile.StoreNow());
  // Opening ":memory:" again gives an empty database, so the coins found below can only come from
  // a retry after this point. Sixty steps leave room for a retry that does not run on every step.
  store.open(":memory:");
  for (int i = 0; i < 60; ++i) profile.FixedStep();
  EXPECT_FALSE(profile.HasDataChange());
  EXPECT_NE(stored().find("\"coin\":5"), std::string::npos);
  EXPECT_EQ(notices.back(), "Progress is saved again.");
  EXPECT_EQ(profile.SaveProblem(), "");
}

// Whatever the stored row holds that the game cannot read, it is copied aside, exactly as it
// was, before anything is written under the save's key.
TEST_F(ProfileTest, EveryKindOfUnreadableRowIsCopiedAsItWasBeforeTheSaveIsReplaced) {
  // One function plants the damaged row and the other checks its copy with the getter of the same
  // type. A copy turned into text on the way would not count as the row as it was.
  struct Case {
    const char* what;
    std::function<void(PreferenceStore&)> store;
    std::function<bool(PreferenceStore&, const std::string& key)> copied;
  };
  const std::string key = PlayerProfile::saveKey;
  // The value 0.5 has an exact binary form, so comparing the real number with == is sound here.
  const Case cases[] = {
      {"broken JSON", [&](PreferenceStore& s) { s.setString(key, "{\"coin\":"); },
       [](PreferenceStore& s, const std::string& k) { return s.getString(k) == "{\"coin\":"; }},
      {"a number in place of the text", [&](PreferenceStore& s) { s.setInt(key, 1234); },
       [](PreferenceStore& s, const std::string& k) { return s.getInt(k) == 1234; }},
      {"a real number in place of the text", [&](PreferenceStore& s) { s.setFloat(key, 0.5); },
       [](PreferenceStore& s, const std::string& k) { return s.getFloat(k) == 0.5; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case gets its own store and its own profile, since a copy left by an earlier case
    // would push the next one to a numbered key.
    PreferenceStore fresh;
    ASSERT_TRUE(fresh.open(":memory:"));
    c.store(fresh);
    std::string text, problem;
    EXPECT_FALSE(printableSaveDocument(fresh, text, problem));
    EXPECT_EQ(problem.find("No save"), std::string::npos) << "a damaged save is not an absent one: " << problem;

    PlayerProfile player;
    player.setStore(&fresh);
    player.setGameData(&data);
    player.setClock([this] { return now; });
    player.Initialize();
    EXPECT_EQ(player.UserData().currentProgress, 0);
    // The copy is checked twice: here, before anything has been written under the save's key, and
    // again after the new profile has replaced the row. The first check pins the order, the second
    // that storing leaves the copy alone.
    EXPECT_TRUE(c.copied(fresh, PlayerProfile::unreadableKey)) << "the copy holds the row as it was";
    player.SetCoin(10);
    player.FixedStep();
    EXPECT_NE(fresh.getString(key).find("\"coin\":10"), std::string::npos) << "the new profile is stored";
    EXPECT_TRUE(c.copied(fresh, PlayerProfile::unreadableKey)) << "and the copy is still there";
  }
}

// A copy aside can fail (a full disk); the unreadable save is then the only trace of the
// player's progress, and this run never writes over it.
TEST_F(ProfileTest, AnUnreadableSaveThatCannotBeCopiedIsNeverWrittenOver) {
  // The store has to be a file, because the second connection below could not reach a private
  // in-memory database.
  test::TempFolder dir;
  const std::string path = dir.file("prefs.db");
  ASSERT_TRUE(store.open(path));
  const std::string broken = R"({"coin":"lots","currentProgress":15})";
  ASSERT_TRUE(store.setString(PlayerProfile::saveKey, broken));
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The trigger aborts inserts whose key contains ".unreadable" and lets others through. Writing
    // under the save's own key would still succeed, so the row survives below because the profile
    // holds back, not because the database refuses.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER no_copies BEFORE INSERT ON preferences WHEN NEW.key LIKE '%.unreadable%' "
                           "BEGIN SELECT RAISE(ABORT, 'no room for a copy'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  LogCapture log;
  start();
  EXPECT_EQ(user().currentProgress, 0) << "a new profile to play";
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("Progress cannot be saved"), std::string::npos) << notices[0];
  EXPECT_TRUE(log.containsPart("nor copied aside"));
  // Two routes could overwrite the row: an ordinary change followed by steps, and a reset followed
  // by steps. Both run for 120 steps, so delayed retries are covered as well as the first attempt.
  profile.SetCoin(200);
  for (int i = 0; i < 120; ++i) profile.FixedStep();
  profile.ResetProfile();
  for (int i = 0; i < 120; ++i) profile.FixedStep();
  EXPECT_EQ(stored(), broken);
  EXPECT_FALSE(profile.StoreNow());
  EXPECT_EQ(notices.size(), 1u) << "told once";
}

// Values a save can hold but the game cannot use are brought into range, said in the log, and
// the repaired save is what gets stored; sums on the largest values stay in range.
TEST_F(ProfileTest, OutOfRangeSaveValuesAreRepairedOnLoading) {
  // The same check, holds, runs on the profile in memory and on the stored document read back, so
  // a repair made in one place alone fails the case.
  struct Case {
    const char* document;
    std::function<bool(const PlayerPersistentData&)> holds;
    const char* said;
  };
  // Related members are repaired together: when both progress values are 2147483647, both come
  // down to kMaxProgress and stay equal. In the squad cases, an equipped kind 4 that is not owned
  // is dropped from [0,4], leaving [0], and seven equipped kinds are cut to five.
  const Case cases[] = {
      {R"({"coin":2147483647})", [](const auto& d) { return d.coin == SaveRepair::kMaxCoin; }, "coin = 2147483647"},
      {R"({"coin":-40})", [](const auto& d) { return d.coin == 0; }, "coin = -40 is below 0"},
      {R"({"currentProgress":2147483647,"maxProgress":2147483647})",
       [](const auto& d) { return d.currentProgress == SaveRepair::kMaxProgress && d.maxProgress == d.currentProgress; },
       "currentProgress = 2147483647"},
      {R"({"currentProgress":-3})", [](const auto& d) { return d.currentProgress == 0; }, "currentProgress = -3"},
      {R"({"atkLevel":2147483647,"hpLevel":-1})",
       [](const auto& d) { return d.atkLevel == SaveRepair::kMaxLevel && d.hpLevel == 0; }, "atkLevel = 2147483647"},
      {R"({"unitLevelData":{"P_Swat":-7},"obtainBoosters":{"Nuke":-2}})",
       [](const auto& d) { return d.unitLevelData.at(U::P_Swat) == 1 && d.obtainBoosters.at(BoosterType::Nuke) == 0; },
       "unitLevelData.P_Swat = -7"},
      {R"({"obtainUnits":[0,4],"equippedUnits":[]})",
       [](const auto& d) { return d.equippedUnits == std::vector<U>{U::P_Barrie, U::P_PunchCombo, U::P_AkShoot}; },
       "equippedUnits is empty"},
      {R"({"obtainUnits":[0],"equippedUnits":[0,4]})",
       [](const auto& d) { return d.equippedUnits == std::vector<U>{U::P_Barrie}; }, "does not own"},
      {R"({"obtainUnits":[0,1,2,3,4,5,6],"equippedUnits":[0,1,2,3,4,5,6]})",
       [](const auto& d) { return d.equippedUnits.size() == 5u; }, "holds 7 kinds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    PreferenceStore fresh;
    ASSERT_TRUE(fresh.open(":memory:"));
    ASSERT_TRUE(fresh.setString(PlayerProfile::saveKey, c.document));
    PlayerProfile player;
    player.setStore(&fresh);
    player.setGameData(&data);
    player.setClock([this] { return now; });
    LogCapture log;
    player.Initialize();
    EXPECT_TRUE(c.holds(player.UserData()));
    EXPECT_TRUE(log.containsPart(c.said)) << "the repair is said";
    // One step is enough to store the result because a repair counts as a change, unlike the
    // addition of the starting heroes.
    player.FixedStep();
    PlayerPersistentData stored;
    ASSERT_TRUE(SaveDocument::Read(fresh.getString(PlayerProfile::saveKey), stored));
    EXPECT_TRUE(c.holds(stored)) << "the repaired save is stored, not the one that came";
  }
  ASSERT_TRUE(data.LoadData(resources));
  // Loading brings the coins down to kMaxCoin, so the coins granted for a kind already owned start
  // from the bound itself and have no room left.
  store.setString(PlayerProfile::saveKey, R"({"coin":2147483647,"obtainUnits":[0,4]})");
  profile.Initialize();
  profile.ObtainUnit(U::P_Swat);  // owned already: coins instead
  EXPECT_EQ(profile.Coin(), SaveRepair::kMaxCoin) << "the sum stays at the bound";
}

TEST_F(ProfileTest, SquadRules) {
  start();  // maxUnitEquipped is 3 and three kinds are equipped
  LogCapture log;
  // P_Tank is a marker that must be overwritten: U::Count afterwards means that no kind left the
  // squad, and shows that the call set the value itself.
  U removed = U::P_Tank;
  profile.Equipped(U::P_AkShoot, removed);
  EXPECT_EQ(removed, U::Count);
  EXPECT_FALSE(profile.HasDataChange()) << "equipping an equipped kind changes nothing";

  // The squad is kept in order of joining. With three of three places taken, the front entry
  // P_Barrie goes and P_Goku joins at the back.
  profile.Equipped(U::P_Goku, removed);
  EXPECT_EQ(removed, U::P_Barrie) << "the oldest leaves a full squad";
  EXPECT_EQ(user().equippedUnits, (std::vector<U>{U::P_PunchCombo, U::P_AkShoot, U::P_Goku}));
  EXPECT_TRUE(log.contains("Equipped P_Goku"));

  profile.UnEquipped(U::P_PunchCombo);
  profile.UnEquipped(U::P_AkShoot);
  EXPECT_TRUE(log.contains("UnEquipped P_AkShoot"));
  // Two removals have brought the squad from three to one, so this third one is refused with a
  // notice and P_Goku stays.
  profile.UnEquipped(U::P_Goku);
  EXPECT_EQ(user().equippedUnits, std::vector<U>{U::P_Goku});
  EXPECT_EQ(notices, std::vector<std::string>{"You must have at least one unit equipped."});
}

TEST_F(ProfileTest, ObtainingKinds) {
  start();
  // The starting squad fills all three places. Taking one out leaves two, so the next kind
  // obtained is equipped at once as the third.
  profile.UnEquipped(U::P_Barrie);  // room in the squad
  profile.ObtainUnit(U::P_Swat);
  EXPECT_TRUE(profile.IsUnitObtained(U::P_Swat));
  EXPECT_EQ(user().equippedUnits.back(), U::P_Swat);
  EXPECT_EQ(sounds, std::vector<UISound>{UISound::RewardPanelOn});

  // This is a copy, not a reference, so its size stays fixed while the profile grows. Obtaining
  // P_Tank twice must add one entry, the second time paying 5000 coins instead.
  const auto owned = user().obtainUnits;
  profile.ObtainUnit(U::P_Tank);  // squad full: owned, not equipped
  EXPECT_EQ(user().equippedUnits.size(), 3u);
  profile.ObtainUnit(U::P_Tank);
  EXPECT_EQ(profile.Coin(), 5000);
  EXPECT_EQ(coinsShown, std::vector<int>{5000}) << "the coin display hears of it first";
  EXPECT_EQ(user().obtainUnits.size(), owned.size() + 1);
}

TEST_F(ProfileTest, AdvertisementCounters) {
  start();
  // P_Swat needs three advertisements.
  EXPECT_FALSE(profile.WatchAdsForUnit(U::P_Swat));
  EXPECT_FALSE(profile.WatchAdsForUnit(U::P_Swat));
  EXPECT_TRUE(profile.WatchAdsForUnit(U::P_Swat));
  EXPECT_TRUE(profile.IsUnitObtained(U::P_Swat));

  // Upgrades need 1 at level 1, 2 at levels 2 and 3, 3 from level 4; a surplus carries over.
  EXPECT_TRUE(profile.WatchAdsForUpgradingUnit(U::P_Barrie));
  // The first grant used up the single advertisement watched, so the count is back at 0. At level
  // 4 three are needed, and the calls count 1, 2 and 3, the last of which grants.
  user().unitLevelData[U::P_Barrie] = 4;
  EXPECT_FALSE(profile.WatchAdsForUpgradingUnit(U::P_Barrie));
  EXPECT_FALSE(profile.WatchAdsForUpgradingUnit(U::P_Barrie));
  EXPECT_TRUE(profile.WatchAdsForUpgradingUnit(U::P_Barrie));
  // P_Goku is at level 1, which needs one: the call makes the count 5, the grant takes 1 off, and
  // 4 remain.
  user().adsToUpgradeUnit[U::P_Goku] = 4;  // watched ahead: the surplus stays for the next level
  EXPECT_TRUE(profile.WatchAdsForUpgradingUnit(U::P_Goku));
  EXPECT_EQ(user().adsToUpgradeUnit[U::P_Goku], 4);

  // The nuke needs two; after that every advertisement grants.
  EXPECT_FALSE(profile.WatchAdsForBooster(BoosterType::Nuke));
  // A new profile holds one nuke. The second and third advertisements grant one each, which makes
  // the three expected below; the first grants nothing.
  EXPECT_TRUE(profile.WatchAdsForBooster(BoosterType::Nuke));
  EXPECT_TRUE(profile.WatchAdsForBooster(BoosterType::Nuke));
  EXPECT_EQ(user().obtainBoosters[BoosterType::Nuke], 3);
  EXPECT_FALSE(profile.WatchAdsForBooster(BoosterType::Unit));
  EXPECT_FALSE(profile.WatchAdsForBooster(BoosterType::Unit));
  EXPECT_TRUE(profile.WatchAdsForBooster(BoosterType::Unit));
  EXPECT_EQ(user().obtainBoosters[BoosterType::Unit], 2) << "the unit booster's own record grants two";

  user().adsNumsToUpgradeUnit.clear();  // an edited save: the default table stands in
  EXPECT_EQ(profile.GetAdsNumsToUpgradeUnit(4), 3);
}

TEST_F(ProfileTest, LevelsStopAtTheTopOfTheTables) {
  start();
  // Asking for the level of a kind with no entry creates one at level 1, so this getter writes to
  // the profile.
  EXPECT_EQ(profile.GetPlayerUnitLevel(U::P_Tank), 1);
  EXPECT_FALSE(profile.HasDataChange()) << "creating the default entry is not a change";
  EXPECT_TRUE(profile.IsMaxLevel(U::P_Tank)) << "one entry: level 1 is the top";
  EXPECT_FALSE(profile.UpgradeUnitLevel(U::P_Tank));
  // P_Goku has three levels, so two upgrades lead from 1 to 3 and the next is refused.
  for (int level = 2; level <= 3; ++level) EXPECT_TRUE(profile.UpgradeUnitLevel(U::P_Goku));
  EXPECT_FALSE(profile.UpgradeUnitLevel(U::P_Goku));
  EXPECT_EQ(profile.GetPlayerUnitLevel(U::P_Goku), 3);
  // Level 9 lies beyond the table. The limit must hold above the top as well as exactly at it, or
  // the upgrade would look up an entry that does not exist.
  user().unitLevelData[U::P_Goku] = 9;  // edited save
  EXPECT_FALSE(profile.UpgradeUnitLevel(U::P_Goku));
}

TEST_F(ProfileTest, BoostersInStock) {
  start();
  // The starting stock is one nuke and no unit booster, so a single use empties the first and the
  // second is refused until some are obtained.
  EXPECT_TRUE(profile.UseBooster(BoosterType::Nuke));
  EXPECT_FALSE(profile.UseBooster(BoosterType::Nuke));
  EXPECT_FALSE(profile.UseBooster(BoosterType::Unit));
  profile.ObtainBooster(BoosterType::Unit, 2);
  EXPECT_TRUE(profile.UseBooster(BoosterType::Unit));
  EXPECT_EQ(user().obtainBoosters[BoosterType::Unit], 1);
}

// There are seven levels to a map and three maps, so the cycle is 21 long: 20 is 2 × 7 + 6, the
// last level of the third map, and 45 leaves 3 after two cycles. A negative progress gives the
// first level, where a plain C++ remainder would be negative.
TEST(ProgressId, MapsAndLevelsCycle) {
  struct Case {
    int progress;
    MapID map;
    LevelID level;
  } cases[] = {{0, MapID::Map1, LevelID::Level0},  {6, MapID::Map1, LevelID::Level6},
               {7, MapID::Map2, LevelID::Level0},  {20, MapID::Map3, LevelID::Level6},
               {21, MapID::Map1, LevelID::Level0}, {45, MapID::Map1, LevelID::Level3},
               {-1, MapID::Map1, LevelID::Level0}};
  for (const Case& c : cases) EXPECT_EQ(PlayerProfile::ProgressId(c.progress), (MapLevelIndex{c.map, c.level})) << c.progress;
}

TEST_F(ProfileTest, RatingPromptEveryThirdLevelUntilRated) {
  start();
  // Zero is a multiple of three as well, yet must not prompt, so the range starts there.
  for (int p = 0; p <= 10; ++p) {
    user().currentProgress = p;
    EXPECT_EQ(profile.CanShowRateUs(), p == 3 || p == 6 || p == 9) << p;
  }
  // Progress 6 prompted in the loop above, so the rating flag alone accounts for the refusal here.
  user().currentProgress = 6;
  user().hasRate = true;
  EXPECT_FALSE(profile.CanShowRateUs());
}

TEST_F(ProfileTest, DailyRewardIsReadyOnEachNewLocalDayUpToFiveClaims) {
  start();
  EXPECT_TRUE(profile.IsDailyRewardReady()) << "never claimed";
  user().lastDailyReward = DateTime::FromParts(2024, 5, 1, 23, 59, 0);
  // This is the last tick of the day, and the next time set is one tick later. The reward becomes
  // ready although barely a minute has passed since the claim, so the calendar date decides and
  // not a span of 24 hours.
  now = DateTime::FromParts(2024, 5, 1, 23, 59, 59, 9'999'999);
  EXPECT_FALSE(profile.IsDailyRewardReady());
  now = DateTime::FromParts(2024, 5, 2, 0, 0, 0);
  EXPECT_TRUE(profile.IsDailyRewardReady());
  // A claim stored as UTC counts by the local calendar: 2024-05-01T17:30Z is 00:30 on the 2nd here.
  user().lastDailyReward = *DateTime::ParseIso("2024-05-01T17:30:00Z");
  EXPECT_FALSE(profile.IsDailyRewardReady());
  user().lastDailyReward = DateTime::FromParts(2024, 4, 1, 8, 0, 0);
  // The claim is a month old, so the date would allow another one; the count of five is what stops
  // it.
  user().dailyRewardDay = 5;
  EXPECT_FALSE(profile.IsDailyRewardReady());
}

}  // namespace
}  // namespace lh
