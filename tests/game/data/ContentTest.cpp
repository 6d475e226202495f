// The game's real configuration: everything the rules index is there and consistent, the
// economy holds together, and the waves rise from an easy first level.

#include "engine/audio/Synth.h"
#include "engine/core/EnumNames.h"
#include "engine/storage/ResourceStore.h"
#include "game/data/ConfigCheck.h"
#include "game/data/GameDataManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace lh {
namespace {

// A kind's side is read from the spelling of its enumerator, so a new P_ or E_ kind joins the
// loops below without being listed; a name with neither prefix is passed over by both.
bool isPlayerKind(UnitType k) { return enumName(k).starts_with("P_"); }
bool isEnemyKind(UnitType k) { return enumName(k).starts_with("E_"); }

// Adds up the heads in the groups, not the groups: a wave of 5 and a wave of 3 plus 4 give 12.
int enemiesIn(const LevelDataDetail& level) {
  int n = 0;
  for (const Wave& w : level.waves)
    for (const UnitsInWave& g : w.unitsInWave) n += g.count;
  return n;
}

// The content is mounted and loaded once for the whole suite, and the tests share the static store
// and manager, so a test here must only read them. A failed mount leaves the set-up before
// LoadData, and loaded stays false.
class Content : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ContentError error;
    ASSERT_TRUE(store.mount(std::string(LANEHOLD_SOURCE_DIR) + "/content", &error)) << error.text();
    // The result is kept instead of asserted so that the first test can print the faults one by
    // one.
    loaded = data.LoadData(store);
  }
  static inline ResourceStore store;
  static inline GameDataManager data;
  static inline bool loaded = false;
};

TEST_F(Content, LoadsWithoutAFault) {
  EXPECT_TRUE(loaded);
  for (const ContentError& e : data.loadErrors()) ADD_FAILURE() << e.text();
}

TEST_F(Content, EveryPlayerKindHasASensibleRecord) {
  const PlayerUnitConfig& c = *data.playerUnitConfig();
  std::set<TypeInShop> lists;
  int kinds = 0;
  for (UnitType kind : enumValues<UnitType>()) {
    if (!isPlayerKind(kind)) continue;
    ++kinds;
    SCOPED_TRACE(enumName(kind));
    auto r = c.GetUnitDataDetail(kind);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->prefab, enumName(kind));
    const UpgradeDataDetail& u = r->upgradeDataDetails;
    // The health table sets the number of levels, and the other five tables are held to its
    // length.
    const size_t levels = u.hpPerLevels.size();
    EXPECT_GE(levels, 1u);
    EXPECT_LE(levels, 5u);
    for (size_t n : {u.atkPerLevels.size(), u.atkRangePerLevels.size(), u.atkSpeedPerLevels.size(), u.skins.size(),
                     u.pricePerLevels.size()})
      EXPECT_EQ(n, levels) << "every level has its own entry";
    // Equal neighbours pass: 100, 100, 120 is accepted, 100, 90 is not.
    EXPECT_TRUE(std::is_sorted(u.hpPerLevels.begin(), u.hpPerLevels.end())) << "upgrades never weaken";
    // Entry 0 repeats the shop price, so the loop after it starts at 1 and asks a positive price
    // of the upgrades alone.
    EXPECT_EQ(r->price, u.pricePerLevels[0]);
    for (size_t l = 1; l < levels; ++l) EXPECT_GT(u.pricePerLevels[l], 0);
    EXPECT_GT(r->energyCost, 0);
    EXPECT_GT(r->ads, 0);
    EXPECT_FALSE(r->hideInShop);
    lists.insert(r->typeInShop);
    // The two lists meet at 10000: that price itself is legendary, and a normal card must stay
    // below it. VIP has no bound.
    if (r->typeInShop == TypeInShop::Lengendary) {
      EXPECT_GE(r->price, 10000) << "legendary cards show red";
    }
    if (r->typeInShop == TypeInShop::Normal) {
      EXPECT_LT(r->price, 10000);
    }
  }
  // An exact count, so adding or removing a player kind means changing this number too. The set on
  // the next line fails when one of the three shop lists has no kind at all.
  EXPECT_EQ(kinds, 19);
  EXPECT_EQ(lists, (std::set<TypeInShop>{TypeInShop::Normal, TypeInShop::VIP, TypeInShop::Lengendary}));
  EXPECT_GE(c.maxUnitEquipped, 3) << "a new profile equips three kinds";
  EXPECT_TRUE(std::is_sorted(c.coinPerLevels.begin(), c.coinPerLevels.end()));
}

TEST_F(Content, EveryEnemyKindWearsASkinOnEveryMap) {
  int kinds = 0;
  for (UnitType kind : enumValues<UnitType>()) {
    if (!isEnemyKind(kind)) continue;
    ++kinds;
    SCOPED_TRACE(enumName(kind));
    auto r = data.enemyUnitConfig()->GetUnitDataDetail(kind);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->prefab, enumName(kind));
    EXPECT_GT(r->health, 0);
    EXPECT_GT(r->energyToGain, 0);
    for (EnemySkin skin : enumValues<EnemySkin>())
      EXPECT_TRUE(std::any_of(r->allSkins.begin(), r->allSkins.end(),
                              [&](const EnemySkinItemDetail& s) { return s.skinType == skin && !s.mesh.empty(); }))
          << enumName(skin);
  }
  EXPECT_EQ(kinds, 10);
}

TEST_F(Content, MapsLevelsAndWavesRiseFromAnEasyStart) {
  const MapConfig& m = *data.mapConfig();
  const EnemySkin skins[] = {EnemySkin::City, EnemySkin::Desert, EnemySkin::Moon};
  std::vector<int> enemies;
  std::vector<float> powers;
  int takeUnit = 0;
  // Ids are made by casting the counters, and the vectors fill in that order: level li of map mi
  // lands at mi * 7 + li, so index 6 is the last level of the first map and 20 the last of the
  // third.
  for (int mi = 0; mi < 3; ++mi) {
    auto map = m.GetMapDetail(static_cast<MapID>(mi));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->skin, skins[mi]);
    EXPECT_EQ(map->prefab, enumName(map->id));
    ASSERT_EQ(map->levels.size(), 7u);
    for (int li = 0; li < 7; ++li) {
      SCOPED_TRACE(fmt::format("{} {}", enumName(map->id), li));
      auto level = map->GetLevelDetail(static_cast<LevelID>(li));
      ASSERT_TRUE(level);
      EXPECT_EQ(map->levels[li], level) << "levels in id order";
      ASSERT_FALSE(level->waves.empty());
      EXPECT_EQ(level->waves[0].TimeOcurrence, 0);
      for (const Wave& w : level->waves) {
        // Every level object carries portals 0 to 2, the ones generated waves use too.
        EXPECT_LE(static_cast<int>(w.spawnPoint), 2);
        EXPECT_FALSE(w.unitsInWave.empty());
        for (const UnitsInWave& g : w.unitsInWave) {
          EXPECT_TRUE(isEnemyKind(g.unitID));
          EXPECT_GT(g.count, 0);
        }
      }
      EXPECT_GE(level->power, 1);
      powers.push_back(level->power);
      // A set flag adds 1, so over the 21 levels the sum says how many carry it; the bounds below
      // want at least one and not all.
      takeUnit += level->isTakeUnit;
      enemies.push_back(enemiesIn(*level));
    }
  }
  EXPECT_GT(takeUnit, 0);
  EXPECT_LT(takeUnit, 21);
  // The first level: a few plain gunless enemies, met with the starting energy.
  auto first = m.GetMapDetail(MapID::Map1)->GetLevelDetail(LevelID::Level0);
  EXPECT_LE(enemies[0], 12);
  for (const Wave& w : first->waves)
    for (const UnitsInWave& g : w.unitsInWave) EXPECT_EQ(g.unitID, UnitType::E_Punching);
  EXPECT_EQ(first->power, 1);
  int squadCost = 0;
  // Sums what one of each starting kind costs. At 20 apiece that would be 60, and the level would
  // need 120 energy.
  for (UnitType k : {UnitType::P_Barrie, UnitType::P_PunchCombo, UnitType::P_AkShoot})
    squadCost += data.playerUnitConfig()->GetUnitDataDetail(k)->energyCost;
  EXPECT_GE(first->energy, 2 * squadCost) << "room for two of each starting kind";
  // Then rising: 10 to 40 early, past 100 at the end, never falling from level to level.
  EXPECT_TRUE(std::is_sorted(enemies.begin(), enemies.end()));
  EXPECT_TRUE(std::is_sorted(powers.begin(), powers.end())) << "a later level's enemies are never weaker";
  // Counts never fall, so this bound on the seventh level also covers the six before it.
  EXPECT_LE(enemies[6], 40);
  EXPECT_GE(enemies[20], 100);
}

TEST_F(Content, RewardsBoostersShopAndSounds) {
  const MapConfig& m = *data.mapConfig();
  ASSERT_EQ(m.rewards.size(), 6u);
  EXPECT_EQ(std::count_if(m.rewards.begin(), m.rewards.end(),
                          [](const auto& r) { return r->rewardType == RewardType::Unit; }),
            1);
  EXPECT_EQ(m.rewards[1]->rewardType, RewardType::Gold);
  EXPECT_GT(m.rewards[1]->amount, 0);
  EXPECT_FALSE(m.vipEnemyUnits.empty());
  for (UnitType k : m.vipEnemyUnits) EXPECT_TRUE(isEnemyKind(k));
  EXPECT_FALSE(m.unitRewards.empty());
  for (UnitType k : m.unitRewards) EXPECT_TRUE(isPlayerKind(k));

  const auto& days = data.dailyRewardConfig()->items;
  ASSERT_GE(days.size(), 5u);
  // Day numbers start at 0 and match the position, so a gap, a repeat or a swap shows at the first
  // entry that is off.
  for (size_t i = 0; i < days.size(); ++i) EXPECT_EQ(days[i]->day, static_cast<int>(i));

  const OnlineRewardConfig& online = *data.onlineRewardConfig();
  EXPECT_FALSE(online.rewards.empty());
  EXPECT_EQ(online.timeToNextReward.size(), online.rewards.size());

  const BoosterConfig& b = *data.boosterConfig();
  EXPECT_TRUE(b.GetBoosterData(BoosterType::Nuke));
  ASSERT_TRUE(b.units);
  EXPECT_GE(b.units->unitIds.size(), 3u);
  EXPECT_GE(b.units->level, 1);

  ASSERT_FALSE(data.shopConfig()->items.empty());
  for (const auto& offer : data.shopConfig()->items) EXPECT_GT(offer->coinGet, 0);

  const SoundConfig& s = *data.soundConfig();
  for (UISound u : enumValues<UISound>()) {
    if (u != UISound::Count) {
      EXPECT_FALSE(s.GetUISound(u).empty()) << enumName(u);
    }
  }
  for (GameplaySound g : enumValues<GameplaySound>()) {
    if (g != GameplaySound::None) {
      EXPECT_GT(s.GetFreq(g), 0) << enumName(g);
    }
  }
}

// The mix stays clear with many sounds at once only when each effect is short, sits at or
// below half the full level and ends in silence (no click as a voice ends).
TEST_F(Content, EverySoundEffectIsShortQuietAndEndsInSilence) {
  const SoundConfig& s = *data.soundConfig();
  ASSERT_FALSE(s.clips.empty());
  for (const SynthRecipe& recipe : s.clips) {
    SCOPED_TRACE(recipe.name);
    auto clip = Synth::render(recipe);
    EXPECT_GT(clip->duration(), 0.02f);
    EXPECT_LT(clip->duration(), 2.5f);
    // The rendered peak has to match the recipe's within 0.001, so the ceiling of 0.5 on the next
    // line is in effect a limit on the recipes.
    EXPECT_NEAR(clip->peak(), recipe.peak, 1e-3f);
    EXPECT_LE(clip->peak(), 0.5f);
    // Compared exactly: a last sample that is merely tiny fails.
    EXPECT_EQ(clip->samples.back(), 0.0f);
  }
  EXPECT_FALSE(s.music.empty());
}

}  // namespace
}  // namespace lh
