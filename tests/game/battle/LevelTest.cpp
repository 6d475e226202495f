/*
 * Checks how a Level turns its record into waves, from the opening of a portal to the last enemy,
 * and how records are generated once the authored levels run out. Most tests rewrite the waves in
 * levelRecord before buildScene, start the game, and step frames while watching the portals and
 * the enemy list. The first enemy of a wave comes 1 s after its portal opens and the others follow
 * 0.3 s apart, and the expected times below are built on that. The generator is also called
 * directly with fixed random seeds.
 */
#include "engine/core/Random.h"
#include "game/battle/Portal.h"
#include "tests/game/battle/BattleFixture.h"

#include <glm/geometric.hpp>

namespace lh::test {
namespace {

class LevelTest : public BattleFixture {
 protected:
  // One enemy as it was first seen. The unit pointer is borrowed from the enemy list and is useful
  // only while that enemy is in play.
  struct Spawn {
    UnitType kind;
    double at;  // game seconds after the battle started
    Unit* unit;
  };
  // Plays `frames` frames and notes every enemy as it comes out.
  std::vector<Spawn> watch(int frames, double start, std::vector<Spawn> seen = {}) {
    // The number of entries noted so far is also the index of the next new enemy. This works only
    // while the enemy list grows at its end: a death during the watch would shift the list and
    // hide a later spawn.
    for (int i = 0; i < frames; ++i) {
      world.step();
      for (size_t k = seen.size(); k < units->enemies().size(); ++k) {
        Unit* u = units->enemies()[k].get();
        seen.push_back({u->id(), world.clock().time - start, u});
      }
    }
    return seen;
  }
  Portal* gate(int index) const {
    return level()->portals[static_cast<size_t>(index)].get();
  }
};

TEST_F(LevelTest, FirstWaveOpensAtOnceAndSpawnsItsGroupsInOrderThreeTenthsApart) {
  // The time of 50 s has no effect on a first wave, which opens as soon as the game starts. A wave
  // that waited for it would show no enemy in the 3 s watched below.
  levelRecord(0).waves = {wave({{UnitType::E_Punching, 3}, {UnitType::E_Alien, 2}}, PortalID::Portal1, 50)};
  std::vector<float> progress;
  BattleHooks::of(world).setSpawnProgress = [&](float f) { progress.push_back(f); };
  buildScene();
  EXPECT_FALSE(gate(1)->gameObject().activeSelf());  // closed until its wave
  const double start = world.clock().time;
  game->StartGame();
  EXPECT_TRUE(gate(1)->gameObject().activeSelf());
  EXPECT_FALSE(gate(0)->gameObject().activeSelf());
  EXPECT_EQ(level()->totalEnemiesNum, 5);

  // 180 frames are 3 s, and the last of the five enemies is due at 1.0 + 4 * 0.3 = 2.2 s.
  const auto seen = watch(180, start);
  ASSERT_EQ(seen.size(), 5u);
  const UnitType order[] = {UnitType::E_Punching, UnitType::E_Punching, UnitType::E_Punching, UnitType::E_Alien,
                            UnitType::E_Alien};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(seen[i].kind, order[i]);
    // The tolerance of 0.02 s is a little more than one frame of 1/60 s, as a spawn can only be
    // seen on a whole frame.
    EXPECT_NEAR(seen[i].at, 1.0 + 0.3 * double(i), 0.02) << i;
  }
  // Out of portal 1, facing against the level's direction.
  const Transform& t = seen[0].unit->transform();
  EXPECT_EQ(t.position(), glm::vec3(10, -100, 30));
  EXPECT_NEAR(glm::dot(t.forward(), glm::vec3(0, 0, -1)), 1.0f, 1e-5f);
  // Each spawn reports the share of the level's enemies already out, here in steps of 1/5.
  EXPECT_EQ(progress, (std::vector<float>{0.2f, 0.4f, 0.6f, 0.8f, 1.0f}));
  EXPECT_TRUE(levels->isEndOfLevel);  // even with every enemy alive
  world.stepSeconds(1.6f);
  EXPECT_FALSE(gate(1)->gameObject().activeSelf());  // shrunk shut
}

TEST_F(LevelTest, TheNextWaveOpensWhenTheFieldIsClearOrOnceItsTimeHasPassed) {
  // The same two waves are played twice, and only the killing of the first enemy differs.
  for (bool clearField : {true, false}) {
    SCOPED_TRACE(clearField ? "field cleared" : "enemies alive");
    levelRecord(0).waves = {wave({{UnitType::E_Punching, 1}}, PortalID::Portal0, 0),
                            wave({{UnitType::E_Alien, 1}}, PortalID::Portal1, 3)};
    buildScene();
    const double start = world.clock().time;
    game->StartGame();
    // 70 frames end at about 1.17 s, after the first enemy is out but before its wave's routine is
    // over, so the kill lands inside that routine.
    auto seen = watch(70, start);  // the first enemy at 1 s; its wave is done spawning at 1.3 s
    ASSERT_EQ(seen.size(), 1u);
    if (clearField) killEnemies();
    // With the field clear only the rest of the routine is left, about 0.13 s or 8 frames. With
    // the enemy alive the second wave's own 3 s come on top, so its portal opens near 4.3 s.
    const int frames = stepUntil([&] { return gate(1)->gameObject().activeSelf(); });
    const double opened = world.clock().time - start;
    if (clearField)
      EXPECT_LE(frames, 20);  // at the end of the first wave's routine, with no wait for its time
    else
      EXPECT_NEAR(opened, 1.3 + 3.0, 0.05);
    // A fresh battlefield for the next case.
    world.destroy(&levels->map()->gameObject());
    // The next buildScene makes its own map, game and profile, and the old ones must not stay
    // beside them.
    world.destroy(&game->gameObject());
    world.destroy(&profile->gameObject());
    world.step();
  }
}

TEST_F(LevelTest, AWaveNamingNoPortalOfTheLevelIsReportedAndTheRoutineGoesOn) {
  levelRecord(0).waves = {wave({{UnitType::E_Punching, 2}}, PortalID::Portal3, 0),
                          wave({{UnitType::E_Alien, 1}}, PortalID::Portal0, 0)};
  buildScene();
  game->StartGame();
  stepUntil([&] { return levels->isEndOfLevel; });
  EXPECT_TRUE(levels->isEndOfLevel);
  ASSERT_EQ(units->enemies().size(), 1u);
  EXPECT_EQ(units->enemies()[0]->id(), UnitType::E_Alien);
  // The count holds enemies that really came out, so the two of the first wave are missing from
  // it.
  EXPECT_EQ(level()->curUnitCount, 1);
  const auto failures = std::count_if(events.begin(), events.end(),
                                      [](const std::string& e) { return e.rfind("Log error ", 0) == 0; });
  // The report comes once for each enemy that had no portal, not once for the wave.
  EXPECT_EQ(failures, 2);
}

TEST_F(LevelTest, ALevelWithoutARecordReportsItAndReloadsTheScene) {
  buildScene(0, false);
  world.step();
  // The record is removed after the level was prepared, so starting the battle is what meets the
  // null.
  level()->data = nullptr;
  game->StartGame();
  world.step();
  EXPECT_NE(std::find(events.begin(), events.end(), "Log Error: wave is null"), events.end());
  EXPECT_EQ(scenesLoaded, (std::vector<std::string>{"SampleScene"}));
}

TEST_F(LevelTest, EndingALevelThatNeverStartedDoesNothingOtherwiseItShutsThePortalAtOnce) {
  buildScene();
  level()->EndLevel();
  // The flag stays false because there was no running level to end; it becomes true only after
  // StartGame.
  EXPECT_FALSE(level()->endLevel);
  game->StartGame();
  // Half a second is long enough for the portal to be partly grown and too short for the first
  // enemy at 1 s.
  world.stepSeconds(0.5f);
  const glm::vec3 halfOpen = gate(0)->transform().localScale();
  levels->EndLevel();
  EXPECT_TRUE(level()->endLevel);
  EXPECT_FALSE(gate(0)->gameObject().activeSelf());
  // An unchanged scale shows that the portal was switched off as it stood, without the shrinking
  // that follows a finished wave.
  EXPECT_EQ(gate(0)->transform().localScale(), halfOpen);
  world.stepSeconds(3);
  EXPECT_TRUE(units->IsThereNoEnemies());  // spawning stopped before the first enemy
}

TEST_F(LevelTest, LevelsBeyondTheAuthoredOnesGenerateTheirWavesAndGrowStronger) {
  LevelDataDetail authored;
  authored.id = LevelID::Level4;
  authored.energy = 12;
  authored.power = 1.5f;
  authored.hasCameraScenario = true;
  authored.isTakeUnit = true;
  // The bonus is the whole part of progress / 42: 21 and 41 give 0, 42 and 83 give 1, and 84 gives
  // 2. The pairs sit on both sides of each step.
  for (auto [progress, bonus] : {std::pair{21, 0}, {41, 0}, {42, 1}, {83, 1}, {84, 2}}) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      // A fixed seed makes each run repeatable, and the trace below names the seed and progress of
      // a failure.
      Random::seed(seed);
      auto g = Level::CreateLevelRandomLevelData(authored, progress);
      SCOPED_TRACE(testing::Message() << "progress " << progress << " seed " << seed);
      EXPECT_EQ(g->id, LevelID::Level4);
      EXPECT_EQ(g->energy, 12);
      EXPECT_TRUE(g->hasCameraScenario);
      // The energy, the power and the camera flag come from the authored record, but this flag is
      // dropped.
      EXPECT_FALSE(g->isTakeUnit);
      EXPECT_EQ(g->power, 1.5f + float(bonus));
      // An ASSERT and not an EXPECT, because waves[0] is read just below and must exist.
      ASSERT_GE(g->waves.size(), 4u);
      ASSERT_LE(g->waves.size(), 5u);
      EXPECT_EQ(g->waves[0].TimeOcurrence, 0);
      for (size_t w = 0; w < g->waves.size(); ++w) {
        // This local name hides the fixture's wave helper inside the loop.
        const Wave& wave = g->waves[w];
        if (w > 0) {
          EXPECT_TRUE(wave.TimeOcurrence >= 10 && wave.TimeOcurrence <= 19);
        }
        EXPECT_LE(static_cast<int>(wave.spawnPoint), 2);
        ASSERT_EQ(wave.unitsInWave.size(), 2u);
        EXPECT_EQ(wave.unitsInWave[0].unitID, UnitType::E_Punching);
        EXPECT_TRUE(wave.unitsInWave[0].count >= 20 && wave.unitsInWave[0].count <= 29);
        EXPECT_EQ(wave.unitsInWave[1].unitID, UnitType::E_Alien);
        EXPECT_TRUE(wave.unitsInWave[1].count >= 3 && wave.unitsInWave[1].count <= 5);
      }
    }
  }
}

TEST_F(LevelTest, AProgressPastTheAuthoredLevelsPlaysTheCycledLevelWithGeneratedWaves) {
  // With 21 authored levels, 23 is two past the end of the first round: 23 - 21 = 2.
  buildScene(23);  // Map1, Level2 again
  ASSERT_NE(level(), nullptr);
  EXPECT_EQ(level()->id(), LevelID::Level2);
  EXPECT_GE(level()->data->waves.size(), 4u);
  // A different address means that the level plays a record of its own, so generating waves cannot
  // change the authored one.
  EXPECT_NE(level()->data.get(), &levelRecord(23));
  EXPECT_EQ(levelRecord(23).waves.size(), 1u);  // the authored record is left as it was
  // Every other level of the map generated its own record too.
  EXPECT_GE(levels->map()->levels[5]->data->waves.size(), 4u);
}

}  // namespace
}  // namespace lh::test
