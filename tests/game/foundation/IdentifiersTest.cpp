/*
 * Pins the names and numbers of the game's enums, so that a renamed or shifted entry shows up as a
 * failure. Unit kinds are gathered into a table by number and checked in both directions, name to
 * value and back. The smaller enums are checked by samples and by their Count values, and the map
 * and level pair by comparison.
 */
#include "game/foundation/LevelID.h"
#include "game/foundation/MapID.h"
#include "game/foundation/MapLevelIndex.h"
#include "game/foundation/PortalID.h"
#include "game/foundation/Team.h"
#include "game/foundation/UnitType.h"

#include <gtest/gtest.h>

#include <map>

namespace lh {
namespace {

TEST(IdentifiersTest, EveryUnitKindHasItsNameAndNumberAndTwentyThreeHasNone) {
  std::map<int, std::string_view> byValue;
  // Keyed by number, so two kinds sharing one value would fall together and show in the size
  // below.
  for (UnitType kind : enumValues<UnitType>()) byValue[static_cast<int>(kind)] = enumName(kind);
  EXPECT_EQ(byValue.size(), 31u);  // 0-30 without 23, and Count
  EXPECT_EQ(byValue.count(23), 0u);
  EXPECT_EQ(enumName(static_cast<UnitType>(23)), "");
  for (int v = 0; v <= 31; ++v) {
    if (v == 23) continue;
    // Must come before the lookup: operator[] would quietly add an empty name for a missing
    // number.
    ASSERT_EQ(byValue.count(v), 1u) << v;
    EXPECT_EQ(enumFromName<UnitType>(byValue[v]), static_cast<UnitType>(v)) << byValue[v];
  }
  // Names are saved and sent as they are, misspellings included.
  const std::pair<const char*, int> spelled[] = {
      {"P_Barrie", 0},   {"P_ElectricBarrie", 2}, {"P_SuperSpeakerMan", 8}, {"Turret", 14},
      {"E_BazookaToilet", 15}, {"P_Saitama", 22}, {"P_SpeakerMan", 24},     {"P_DeathVader", 27},
      {"P_CameraMan", 30}, {"Count", 31}};
  for (auto [name, value] : spelled) EXPECT_EQ(byValue[value], name);
}

TEST(IdentifiersTest, TheOtherIdentifiersHaveTheirNames) {
  EXPECT_EQ(enumName(Team::PLAYER), "PLAYER");
  EXPECT_EQ(enumName(Team::DEFAULT), "DEFAULT");
  EXPECT_EQ(static_cast<int>(Team::ENEMY), 1);
  EXPECT_EQ(enumName(MapID::Map3), "Map3");
  EXPECT_EQ(static_cast<int>(MapID::Count), 3);
  EXPECT_EQ(enumName(LevelID::Level6), "Level6");
  EXPECT_EQ(static_cast<int>(LevelID::Count), 7);
  EXPECT_EQ(enumFromName<PortalID>("Portal4"), PortalID::Portal4);
  EXPECT_EQ(enumValues<PortalID>().size(), 5u);

  const MapLevelIndex index{MapID::Map2, LevelID::Level3};
  EXPECT_EQ(index, (MapLevelIndex{MapID::Map2, LevelID::Level3}));
  // A default index must differ from Map2 with Level3, which shows that the comparison looks at
  // the contents.
  EXPECT_NE(index, MapLevelIndex{});
}

}  // namespace
}  // namespace lh
