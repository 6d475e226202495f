#include "tests/game/startup/PlacementFixture.h"

#include "game/startup/AutoplayBot.h"

#include <gmock/gmock.h>
#include <glm/gtx/string_cast.hpp>

namespace lh::test {
LH_DEFINE_COMPONENT(Dummy)

namespace {

using Placement = PlacementFixture;

MATCHER_P(Near, expected, glm::to_string(expected)) {
  return glm::length(arg - expected) < 1e-3f;
}

TEST_F(Placement, NothingIsPlacedWithoutAKindOrOutsideABattle) {
  buildPlacementScene();
  spawner->unitSpawn = UnitType::P_AkShoot;
  touch(0, 0);  // behind the main menu
  release();
  game->StartGame();
  spawner->unitSpawn = UnitType::Count;
  touch(0, 0);
  touch(1, 1);
  EXPECT_TRUE(placed().empty());
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(energy->CurrentEnergy(), 10);
}

TEST_F(Placement, AFingerHeldStillPlacesOneUnitThatGrowsInOnRealTime) {
  buildPlacementScene();
  play();
  clock->ChangeTimeScale(2);  // the grow-in ignores the battle speed
  touch(1, 2);
  for (int i = 0; i < 20; ++i) touch(1, 2);
  ASSERT_EQ(placed().size(), 1u);
  Unit* unit = placed()[0];
  EXPECT_THAT(unit->transform().position(), Near(glm::vec3(1, Map::kMapHeight, 2)));
  EXPECT_EQ(unit->gameObject().layer(), Constant::PLAYER_LAYER);
  EXPECT_EQ(unit->ignoreSetLayer->layer(), Constant::UNIT_BOX_LAYER);
  EXPECT_EQ(unit->transform().parent(), &spawner->playerParent->transform());
  EXPECT_EQ(energy->CurrentEnergy(), 10 - kCost);
  EXPECT_TRUE(notices.empty());
  // Partway: the unit is small, its footprint full size in the world.
  const float s = unit->transform().localScale().x;
  EXPECT_LT(s, 1.0f);
  EXPECT_GT(s, 0.01f);
  const Transform& box = unit->ignoreSetLayer->transform();
  EXPECT_NEAR(box.localScale().x * s, kFootprint, 1e-3f);
  world.stepSeconds(0.4f);
  EXPECT_THAT(unit->transform().localScale(), Near(glm::vec3(1)));
  EXPECT_THAT(box.localScale(), Near(glm::vec3(kFootprint, 1, kFootprint)));
  EXPECT_EQ(placed().size(), 1u);
}

TEST_F(Placement, EnergyForExactlyOneMoreUnitThenTheRefusal) {
  buildPlacementScene();
  play();
  touch(-3, 0);
  touch(0, 0);  // the drag leaves the footprint: the second unit
  EXPECT_EQ(placed().size(), 2u);
  EXPECT_EQ(energy->CurrentEnergy(), 0);
  const glm::vec3 last = spawner->prevPosSpawn;
  Unit* lastUnit = spawner->prevUnit1.get();
  touch(3, 0);
  EXPECT_EQ(placed().size(), 2u);
  EXPECT_EQ(notices, std::vector<std::string>{SpawnUnitController::kNoEnergyNotice});
  EXPECT_EQ(spawner->prevPosSpawn, last);  // the refused spot leaves the row as it was
  EXPECT_EQ(spawner->prevUnit1.get(), lastUnit);
}

TEST_F(Placement, ATapOffTheGroundIsRefusedEveryFrame) {
  buildPlacementScene();
  play();
  touch(7, 0);  // past the ground's edge: the ray meets nothing
  touch(7, 0);
  EXPECT_TRUE(placed().empty());
  EXPECT_EQ(notices, (std::vector<std::string>(2, SpawnUnitController::kCantPlaceNotice)));
}

TEST_F(Placement, ReleasingForgetsTheRow) {
  buildPlacementScene();
  play();
  touch(-2, 0);
  touch(0, 0);
  EXPECT_NE(spawner->prevUnit2.get(), nullptr);
  release();
  EXPECT_EQ(spawner->prevUnit1.get(), nullptr);
  EXPECT_EQ(spawner->prevUnit2.get(), nullptr);
  EXPECT_EQ(spawner->prevPosSpawn, glm::vec3(0));
}

// Rows dragged along the x axis of a level facing +Z: the first unit faces the level, then
// the row faces across the drag on the forward side; a barrier row always faces delta x up.
struct RowCase {
  UnitType kind;
  float step;         // x step of the drag
  glm::vec3 facing;   // forward of the row's units from the second on
};

class RowFacing : public PlacementFixture, public ::testing::WithParamInterface<RowCase> {};

TEST_P(RowFacing, FollowsTheDrag) {
  const RowCase c = GetParam();
  levelRecord(0).energy = 100;
  buildPlacementScene();
  play();
  spawner->unitSpawn = c.kind;
  touch(-c.step * 1.5f, 0);
  Unit* first = placed().at(0);
  EXPECT_THAT(first->transform().forward(), Near(glm::vec3(0, 0, 1)));
  touch(0, 0);
  touch(c.step * 1.5f, 0);
  ASSERT_EQ(placed().size(), 3u);
  for (Unit* unit : placed()) EXPECT_THAT(unit->transform().forward(), Near(c.facing)) << unit->gameObject().name();
}

INSTANTIATE_TEST_SUITE_P(Rows, RowFacing,
                         ::testing::Values(RowCase{UnitType::P_AkShoot, 2, {0, 0, 1}},
                                           RowCase{UnitType::P_AkShoot, -2, {0, 0, 1}},
                                           RowCase{UnitType::P_Barrie, 2, {0, 0, 1}},
                                           RowCase{UnitType::P_Barrie, -2, {0, 0, -1}}));

TEST_F(Placement, TheRowOfADiagonalDragIsSmoothedHalfwayWithTheUnitBefore) {
  levelRecord(0).energy = 100;
  buildPlacementScene();
  play();
  touch(-3, 0);
  touch(-1, 0);  // along +x: the first turns to +Z with the second
  touch(1, 2);   // diagonal: halfway between +Z and the new perpendicular
  ASSERT_EQ(placed().size(), 3u);
  const glm::vec3 across = glm::normalize(glm::cross(glm::vec3(2, 0, 2), glm::vec3(0, 1, 0)));
  const glm::vec3 halfway = glm::normalize(glm::vec3(0, 0, 1) + across);
  EXPECT_THAT(placed()[1]->transform().forward(), Near(halfway));
  EXPECT_THAT(placed()[2]->transform().forward(), Near(halfway));
  EXPECT_THAT(placed()[0]->transform().forward(), Near(glm::vec3(0, 0, 1)));
}

TEST_F(Placement, TheBoosterPlacesFreeOfChargeIntoTheCurrentRow) {
  buildPlacementScene();
  play();
  touch(-2, 0);
  Unit* free = spawner->SpawnPlayerUnit(UnitType::P_AkShoot, {3, Map::kMapHeight, 3}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(free, nullptr);
  EXPECT_EQ(energy->CurrentEnergy(), 10 - kCost);
  EXPECT_EQ(spawner->prevUnit1.get(), free);
  EXPECT_EQ(placed().size(), 2u);
}

TEST_F(Placement, EnemiesComeUnderTheirParentIntoTheEnemyList) {
  buildPlacementScene();
  Unit* enemy = spawner->SpawnEnemyUnit(UnitType::E_Alien, {0, Map::kMapHeight, 4}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->transform().parent(), &spawner->enemyParent->transform());
  EXPECT_EQ(enemy->gameObject().layer(), Constant::ENEMY_LAYER);
  ASSERT_EQ(units->enemies().size(), 1u);
  EXPECT_EQ(units->enemies()[0].get(), enemy);
  EXPECT_EQ(spawner->SpawnEnemyUnit(UnitType::E_Witch, {}, glm::quat(1, 0, 0, 0)), nullptr);  // no template
}

TEST_F(Placement, EachPlacementBuzzesAndSoundsOnTheControllersSource) {
  struct Recorder : Vibration::Device {
    std::vector<int64_t> calls;  // -1 for a cancel
    void vibrate(int64_t ms) override { calls.push_back(ms); }
    void cancel() override { calls.push_back(-1); }
  };
  auto device = std::make_shared<Recorder>();
  Vibration::setDevice(device);
  buildPlacementScene();
  addTestClip(world, "sfx_spawn");
  SoundConfig config;
  config.gameplaySounds = {{GameplaySound::SpawnUnit, "sfx_spawn", 10}};
  audio->setConfig(&config);
  spawner->source = spawner->gameObject().addComponent<AudioSource>();
  world.stepSeconds(0.2f);
  play();
  touch(-2, 0);
  EXPECT_EQ(device->calls, std::vector<int64_t>{50});
  EXPECT_EQ(sound->plays("sfx_spawn"), 1u);
  // The placement burst: a pooled copy where the unit went, parked once it has played.
  GameObject* burst = world.system<ContentLoader>().getTemplate(world, "Fx_UnitSpawn");
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(world.system<ObjectPool>().liveCount(*burst), 1u);
  world.stepSeconds(FxController::kDefaultSeconds + 0.1f);
  EXPECT_EQ(world.system<ObjectPool>().liveCount(*burst), 0u);
}

// A crowd of bursts of one effect: past the cap new ones are left out until a copy is parked.
TEST_F(Placement, BurstsOfOneEffectStopAtTheCap) {
  buildPlacementScene();
  fx->maxLiveCopies = 3;
  GameObject* burst = world.system<ContentLoader>().getTemplate(world, "Fx_UnitSpawn");
  ASSERT_NE(burst, nullptr);
  int shown = 0;
  for (int i = 0; i < 5; ++i) shown += fx->PlayFx("Fx_UnitSpawn", {float(i), 0, 0}, 0.5f) ? 1 : 0;
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(world.system<ObjectPool>().liveCount(*burst), 3u);
  world.stepSeconds(0.6f);
  EXPECT_NE(fx->PlayFx("Fx_UnitSpawn", {0, 0, 0}, 0.5f), nullptr);
}

// Vibration requests close together: within 0.1 s only a stronger one replaces the running one.
TEST(VibrationTest, RequestsWithinATenthOfASecondMerge) {
  struct Recorder : Vibration::Device {
    std::vector<int64_t> calls;  // -1 for a cancel
    void vibrate(int64_t ms) override { calls.push_back(ms); }
    void cancel() override { calls.push_back(-1); }
  };
  World world;
  world.makeCurrent();
  auto device = std::make_shared<Recorder>();
  Vibration::setDevice(device);
  Vibration::reset();
  world.stepSeconds(1);
  Vibration::Vibrate(50);
  Vibration::Vibrate(50);  // the same strength: ignored
  Vibration::Vibrate(30);  // weaker: ignored
  Vibration::Vibrate(80);  // stronger: replaces it
  EXPECT_EQ(device->calls, (std::vector<int64_t>{50, -1, 80}));
  world.stepSeconds(0.15f);
  Vibration::Vibrate(50);
  EXPECT_EQ(device->calls.back(), 50);
  EXPECT_EQ(device->calls.size(), 4u);
  Vibration::setDevice(nullptr);
  Vibration::Vibrate(500);  // no vibrator: nothing happens, nothing breaks
  Vibration::reset();
}

}  // namespace
}  // namespace lh::test

namespace lh::test {
namespace {

TEST_F(Placement, TheBotTapsAffordableKindsOfTheSquadOntoTheLaneInTurn) {
  levelRecord(0).energy = 3 * kCost + 2;
  buildPlacementScene();
  profile->UserData().equippedUnits = {UnitType::P_AkShoot, UnitType::P_Barrie};
  game->StartGame();
  AutoplayBot bot(5);
  bot.beginBattle(world);
  ASSERT_FALSE(bot.spots().empty());
  std::vector<UnitType> kinds;
  for (int frame = 0; frame < 180; ++frame) {
    bot.beforeFrame(world);
    world.step();
  }
  ASSERT_EQ(placed().size(), 3u);  // then the energy ran out
  EXPECT_EQ(energy->CurrentEnergy(), 2);
  for (Unit* unit : placed()) kinds.push_back(unit->id());
  EXPECT_EQ(kinds, (std::vector<UnitType>{UnitType::P_AkShoot, UnitType::P_Barrie, UnitType::P_AkShoot}));
  // Each unit stands on one of the bot's spots, in front of the turret.
  for (size_t i = 0; i < placed().size(); ++i) {
    const glm::vec3 at = placed()[i]->transform().position();
    EXPECT_NEAR(glm::length(at - bot.spots()[i]), 0.0f, 0.05f) << i;
    EXPECT_GT(at.z, level()->curTurret->transform().position().z);
  }
  EXPECT_EQ(spawner->tapPlacements, 3);
}

}  // namespace
}  // namespace lh::test

namespace lh::test {
namespace {

TEST_F(Placement, AUnitClearedWhileGrowingComesBackFromThePoolAtFullSize) {
  buildPlacementScene();
  play();
  touch(0, 0);
  release();
  ASSERT_EQ(placed().size(), 1u);
  GameObject* first = &placed()[0]->gameObject();
  world.stepSeconds(0.1f);  // still small
  units->ClearPlayerUnit();
  touch(2, 2);
  ASSERT_EQ(placed().size(), 1u);
  EXPECT_EQ(&placed()[0]->gameObject(), first);  // the same copy, reused
  world.stepSeconds(1);
  EXPECT_THAT(first->transform().localScale(), Near(glm::vec3(1)));
}

}  // namespace
}  // namespace lh::test
