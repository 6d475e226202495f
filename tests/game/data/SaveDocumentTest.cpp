// The save document's text form: exact member names and order, date-times, round trips,
// tolerance of absent and unknown members, and refusal of what cannot be read.

#include "engine/core/Log.h"
#include "game/data/PlayerProfile.h"
#include "game/data/SaveDocument.h"
#include "tests/game/data/DataFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace lh {
namespace {

TEST(SaveDocument, NewProfileIsWrittenMemberForMember) {
  // In this POSIX form the sign is reversed: "ICT-7" is seven hours ahead of UTC, which is why the
  // text below ends in +07:00.
  testing::ZoneGuard zone("ICT-7");
  // The fraction counts ten-millionths of a second, so 5,000,000 is half a second and is written
  // as ".5" with its trailing zeros dropped.
  const DateTime created = DateTime::FromParts(2024, 5, 1, 9, 30, 12, 5'000'000);
  // Kinds are written as numbers in lists but by name as map keys. The three kinds are what
  // NewProfile gives by itself; the two further heroes are added by PlayerProfile::Initialize.
  EXPECT_EQ(SaveDocument::Write(PlayerProfile::NewProfile(created)),
            R"({"today":"2024-05-01T09:30:12.5+07:00","obtainUnits":[0,3,7],"equippedUnits":[0,3,7],)"
            R"("atkLevel":1,"hpLevel":0,"unitLevelData":{},"adsToGetUnit":{},"adsToUpgradeUnit":{},)"
            R"("adsNumsToUpgradeUnit":[0,1,2,2,3],"adsToGetBooster":{},"obtainBoosters":{"Nuke":1,"Unit":0},)"
            R"("coin":0,"isSoundOn":true,"isVibrationOn":true,"isBgmOn":true,"dailyRewardDay":0,)"
            R"("lastDailyReward":"0001-01-01T00:00:00","hasRate":false,"currentProgress":0,"maxProgress":0})");
}

TEST(SaveDocument, WrittenDocumentReadsBackEqual) {
  // The zones lie ahead of UTC, behind it by three and a half hours, and on it, so positive,
  // part-hour and zero offsets all make the round trip.
  for (const char* zoneName : {"ICT-7", "NST+3:30", "UTC0"}) {
    SCOPED_TRACE(zoneName);
    testing::ZoneGuard zone(zoneName);
    PlayerPersistentData d = PlayerProfile::NewProfile(DateTime::FromParts(2023, 12, 31, 23, 59, 59, 9'999'999));
    d.obtainUnits.push_back(UnitType::P_Goku);
    // The squad is not in numeric order on purpose: its order decides who leaves first, so the
    // document must keep it.
    d.equippedUnits = {UnitType::P_Swat, UnitType::P_Barrie};
    d.hpLevel = 4;
    d.unitLevelData = {{UnitType::P_Swat, 3}, {UnitType::P_CameraMan, 1}};
    d.adsToGetUnit = {{UnitType::P_Tank, 2}};
    d.adsToUpgradeUnit = {{UnitType::P_Swat, 1}};
    d.adsNumsToUpgradeUnit = {0, 2, 4};
    d.adsToGetBooster = {{BoosterType::Unit, 7}};
    d.obtainBoosters = {{BoosterType::Nuke, 0}, {BoosterType::Unit, 12}};
    // A negative number of coins passes through unchanged. The document checks types and form,
    // while bringing values into range happens when the profile is loaded.
    d.coin = -5;
    d.isSoundOn = false;
    d.isBgmOn = false;
    d.dailyRewardDay = 4;
    // One ten-millionth of a second needs all seven digits with their leading zeros, and the date
    // is a leap day.
    d.lastDailyReward = DateTime::FromParts(2024, 2, 29, 0, 0, 0, 1);
    d.hasRate = true;
    d.currentProgress = 44;
    d.maxProgress = 44;

    const std::string text = SaveDocument::Write(d);
    PlayerPersistentData back;
    std::string error;
    ASSERT_TRUE(SaveDocument::Read(text, back, &error)) << error;
    EXPECT_EQ(back, d);
    // Comparing the text as well catches a difference in form that reads back to equal values.
    EXPECT_EQ(SaveDocument::Write(back), text);
  }
}

TEST(SaveDocument, DateTimeForms) {
  testing::ZoneGuard zone("ICT-7");
  struct Case {
    const char* text;
    const char* writtenBack;  // after reading, in this zone
  } cases[] = {
      {"2024-05-01T09:30:12.1234567+07:00", "2024-05-01T09:30:12.1234567+07:00"},
      {"2024-05-01T09:30:12.1200000+07:00", "2024-05-01T09:30:12.12+07:00"},
      {"0001-01-01T00:00:00", "0001-01-01T00:00:00"},
      {"2024-05-01T09:30:00Z", "2024-05-01T09:30:00Z"},
      // Written on a device three hours behind UTC: the same moment on this clock.
      {"2024-05-01T20:15:00-03:00", "2024-05-02T06:15:00+07:00"},
      {"2024-05-01T09:30:12.123456789+07:00", "2024-05-01T09:30:12.1234567+07:00"},
  };
  // A time in another offset is moved to the local one: 20:15 at -03:00 is 23:15 UTC, hence 06:15
  // on the next day at +07:00. Texts marked Z or without an offset keep that form. Nine digits of
  // fraction are cut to seven, not rounded, since rounding would end in 8.
  for (const Case& c : cases) {
    auto parsed = DateTime::ParseIso(c.text);
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(parsed->ToIso(), c.writtenBack) << c.text;
  }
  // These are near misses: a date alone, month 13, 29 February in a common year, hour 24, a point
  // without digits, an offset of one digit, a trailing space and the year 0.
  for (const char* bad : {"", "2024-05-01", "2024-13-01T00:00:00", "2023-02-29T00:00:00", "2024-05-01T24:00:00",
                          "2024-05-01T09:30:12.", "2024-05-01T09:30:12+7", "2024-05-01T09:30:12 ", "0000-01-01T00:00:00"})
    EXPECT_FALSE(DateTime::ParseIso(bad)) << bad;
}

TEST(SaveDocument, AbsentNullAndUnknownMembers) {
  PlayerPersistentData d;
  // The members come in a different order from the written one, and a null map counts as absent,
  // so neither stops the reading.
  ASSERT_TRUE(SaveDocument::Read(R"({"maxProgress":9,"coin":120,"futureFeature":{"deep":[1,2,{"x":null}]},)"
                                 R"("unitLevelData":null,"currentProgress":8})",
                                 d));
  EXPECT_EQ(d.coin, 120);
  EXPECT_EQ(d.currentProgress, 8);
  EXPECT_EQ(d.maxProgress, 9);
  EXPECT_EQ(d.adsNumsToUpgradeUnit, (std::vector<int>{0, 1, 2, 2, 3}));  // absent: the constructor's table
  EXPECT_TRUE(d.isSoundOn && d.isVibrationOn && d.isBgmOn);
  EXPECT_TRUE(d.unitLevelData.empty());
  EXPECT_EQ(d.lastDailyReward, DateTime::MinValue());
}

TEST(SaveDocument, KindsThisGameDoesNotKnowAreLeftOut) {
  LogCapture log;
  PlayerPersistentData d;
  ASSERT_TRUE(SaveDocument::Read(R"({"obtainUnits":[0,23,99,31,19],"unitLevelData":{"P_Swat":2,"P_Nobody":3},)"
                                 R"("obtainBoosters":{"Nuke":2,"Count":1,"1":4}})",
                                 d));
  // Two of the five numbers name known kinds. The others are skipped one by one, so the rest of
  // the list is kept in order.
  EXPECT_EQ(d.obtainUnits, (std::vector<UnitType>{UnitType::P_Barrie, UnitType::P_Goku}));
  EXPECT_EQ(d.unitLevelData, (std::map<UnitType, int>{{UnitType::P_Swat, 2}}));
  // A booster key may also be a number: "1" is read as Unit. "Count" is left out like an unknown
  // name.
  EXPECT_EQ(d.obtainBoosters, (std::map<BoosterType, int>{{BoosterType::Nuke, 2}, {BoosterType::Unit, 4}}));
  EXPECT_TRUE(log.containsPart("'P_Nobody' is not a name this game knows"));
}

TEST(SaveDocument, UnreadableDocumentsAreRefusedWithTheMemberNamed) {
  struct Case {
    std::string text;
    const char* named;  // in the error
  } cases[] = {
      {"not json", "parse error"},
      {R"({"coin":1)", "parse error"},
      {"[1,2]", "expected an object"},
      {R"({"coin":"many"})", "coin"},
      {R"({"coin":1.5})", "coin"},
      {R"({"coin":3000000000})", "coin"},
      {R"({"isSoundOn":1})", "isSoundOn"},
      {R"({"today":"yesterday"})", "today"},
      {R"({"lastDailyReward":5})", "lastDailyReward"},
      {R"({"obtainUnits":{"a":1}})", "obtainUnits"},
      {R"({"equippedUnits":[0,true]})", "equippedUnits[1]"},
      {R"({"unitLevelData":{"P_Swat":"two"}})", "unitLevelData.P_Swat"},
      {R"({"adsNumsToUpgradeUnit":[1,-2147483649]})", "adsNumsToUpgradeUnit[1]"},
      {std::string(200, '[') + std::string(200, ']'), "nested deeper"},
  };
  // The error gives the path to the value, with list positions from zero, as in equippedUnits[1]
  // for the second entry. Whole numbers must fit 32 bits: 3000000000 is above 2147483647, and
  // -2147483649 is one below the lowest value.
  for (const Case& c : cases) {
    PlayerPersistentData d;
    // The value 77 differs from the default 0 and from the coins in the cases, so either a cleared
    // or a partly filled profile would show.
    d.coin = 77;
    std::string error;
    EXPECT_FALSE(SaveDocument::Read(c.text, d, &error)) << c.text;
    EXPECT_NE(error.find(c.named), std::string::npos) << c.text << " -> " << error;
    EXPECT_EQ(d.coin, 77) << "a refused document changes nothing";
  }
}

}  // namespace
}  // namespace lh
