// Every player kind, placed alone on the first map in front of one weak enemy, kills it with
// its own attack: the game's real templates, shots, clips and statistics, nothing stubbed. Its
// attack clip strikes once per attack interval.

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/storage/ResourceStore.h"
#include "game/battle/GameController.h"
#include "game/battle/Level.h"
#include "game/battle/Map.h"
#include "game/battle/SpawnUnitController.h"
#include "game/battle/UnitManager.h"
#include "game/startup/Autoplay.h"
#include "game/startup/GameTypes.h"
#include "game/units/Unit.h"
#include "tests/game/startup/GameContentTest.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace lh::test {
namespace {

constexpr float kWeakHealth = 60;       // the enemy's health: a handful of blows for any kind
constexpr double kGiveUpSeconds = 40;   // game time the fight may take at most
constexpr float kGap = 12;              // units between the two, along the lane

class PlayerKindScenarioTest : public WithGameContent<::testing::TestWithParam<UnitType>> {};

TEST_P(PlayerKindScenarioTest, AKindPlacedAloneKillsOneWeakEnemyInFrontOfIt) {
  const UnitType kind = GetParam();
  AutoplayOptions options;
  options.seed = 3;
  Autoplay play(options);
  std::string error;
  ASSERT_TRUE(play.boot(&error)) << error;
  World& world = play.world();
  GameController* game = GameController::Instance();
  SpawnUnitController* spawner = SpawnUnitController::Instance();
  UnitManager* units = UnitManager::Instance();
  ASSERT_TRUE(game && spawner && units);
  game->BackToGame();  // the battle runs, but no wave comes: the two are alone

  const float ground = Map::kMapHeight;
  const glm::quat facingUp(1, 0, 0, 0);                                            // towards +z
  const glm::quat facingDown = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
  Unit* hero = spawner->SpawnPlayerUnit(kind, {0, ground, -kGap / 2}, facingUp);
  ASSERT_NE(hero, nullptr) << enumName(kind);
  Unit* enemy = spawner->SpawnEnemyUnit(UnitType::E_Punching, {0, ground, kGap / 2}, facingDown);
  ASSERT_NE(enemy, nullptr);
  enemy->setCurrentHealth(kWeakHealth);
  const Ref<GameObject> enemyObject(&enemy->Component::gameObject());

  // One attack clip per attack interval, the blow inside it: the clip is as long as the kind's
  // attack animation and starts its strike before it ends it.
  Animator* anim = hero->Component::gameObject().getComponentInChildren<Animator>();
  ASSERT_TRUE(anim && anim->clips) << enumName(kind);
  const AnimationClip* clip = anim->clips->find("attack");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length, hero->data->attackAnimationLength, 1e-4f);
  float strikeAt = -1, endAt = -1;
  for (const AnimationEvent& e : clip->events) {
    if (e.name == "AttackEvent") strikeAt = e.time;
    if (e.name == "StopAttackEvent") endAt = e.time;
  }
  EXPECT_GE(strikeAt, 0);
  EXPECT_GT(endAt, strikeAt);
  EXPECT_LE(endAt, clip->length);

  const int before = units->totalEnemiesDied;
  double seconds = 0;
  while (units->totalEnemiesDied == before && seconds < kGiveUpSeconds) {
    world.frame(Autoplay::kFrameSeconds);
    seconds += Autoplay::kFrameSeconds;
  }
  EXPECT_EQ(units->totalEnemiesDied, before + 1) << enumName(kind) << " did not kill the enemy in " << kGiveUpSeconds << " s";
  EXPECT_TRUE(!enemyObject || !enemyObject->activeInHierarchy()) << "the dead enemy leaves the field";
  EXPECT_TRUE(hero->Component::gameObject().activeInHierarchy()) << enumName(kind) << " fell first";
}

INSTANTIATE_TEST_SUITE_P(EveryHeroKind, PlayerKindScenarioTest,
                         ::testing::Values(UnitType::P_PunchCombo, UnitType::P_ClownPomni, UnitType::P_AkShoot,
                                           UnitType::P_Swat, UnitType::P_StormTrooper, UnitType::P_TvMan,
                                           UnitType::P_SpeakerMan, UnitType::P_SuperSpeakerMan, UnitType::P_CameraMan,
                                           UnitType::P_FuelBomb, UnitType::P_FireMan, UnitType::P_Saitama,
                                           UnitType::P_DeathVader, UnitType::P_Goku),
                         [](const ::testing::TestParamInfo<UnitType>& info) { return std::string(enumName(info.param)); });

}  // namespace
}  // namespace lh::test
