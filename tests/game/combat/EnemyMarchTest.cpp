// The base enemy's rule: march on the turret, fight a player body its eyes noticed while it is
// within reach, march on when it is gone.

#include "engine/core/ObjectPool.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/battle/UnitManager.h"
#include "game/combat/Melee.h"
#include "game/combat/MeleeAttackableChecker.h"
#include "game/units/Enemy.h"
#include "game/units/EnemyFindTarget.h"
#include "game/units/EnemyRun.h"
#include "game/units/Turret.h"
#include "tests/game/combat/CombatFixture.h"

namespace lh::test {
namespace {

using EnemyMarchTest = CombatFixture;

TEST_F(EnemyMarchTest, AnEnemyMarchesOnTheTurretFightsWhatItMeetsAndMarchesOn) {
  ground(15);
  GameObject* scene = world.createObject("Game");
  auto* units = scene->addComponent<UnitManager>();
  unit<Turret>("Turret", {0, 0, -12}, Constant::PLAYER_LAYER, 1000);

  GameObject* tmpl = world.createObject("Punching");
  tmpl->setActive(false);
  tmpl->addComponent<NavMeshAgent>()->radius = 0.4f;
  tmpl->addComponent<EnemyRun>();
  auto* enemyT = tmpl->addComponent<Enemy>();
  GameObject* body = world.createObject("Body", &tmpl->transform());
  body->setTag(Constant::TAKE_DAMAGE_TAG);
  body->addComponent<SphereCollider>()->isTrigger = true;
  body->addComponent<BodyPart>();
  GameObject* eyes = world.createObject("Eyes", &tmpl->transform());
  auto* sight = eyes->addComponent<SphereCollider>();
  sight->radius = 4;
  sight->isTrigger = true;
  eyes->addComponent<EnemyFindTarget>();
  GameObject* reach = world.createObject("Reach", &tmpl->transform());
  auto* reachBall = reach->addComponent<SphereCollider>();
  reachBall->radius = 1.2f;
  reachBall->isTrigger = true;
  reach->addComponent<MeleeAttackableChecker>()->team = Team::ENEMY;
  GameObject* fist = world.createObject("Fist", &tmpl->transform());
  fist->setTag(Constant::ATTACK_TAG);
  fist->addComponent<Melee>();
  enemyT->InitData(record(50, AttackData(5, 1, 1.2f, -1), 3));

  world.step(kFrame);
  auto* enemy = world.system<ObjectPool>().spawn(*tmpl, {0, 0, 10}, glm::quat(1, 0, 0, 0))->getComponent<Enemy>();
  units->SetupUnitData(enemy, Team::ENEMY);
  EXPECT_EQ(enemy->agent->avoidancePriority, 0);  // through its mover
  EXPECT_EQ(enemy->agent->speed, 3);
  ASSERT_TRUE(enemy->attackObject->GetAtkData());
  EXPECT_EQ(enemy->attackObject->GetAtkData()->attackDamage, 5);

  world.stepSeconds(1, kFrame);
  EXPECT_EQ(enemy->CurrentState(), EnemyState::RunToTurret);
  EXPECT_LT(enemy->Component::transform().position().z, 9.0f);

  // A hero stands in its way.
  Dummy* hero = unit("Hero", {0, 0, 2}, Constant::PLAYER_LAYER);
  int frames = 0;
  while (enemy->CurrentState() != EnemyState::Attack && frames++ < 300) world.step(kFrame);
  ASSERT_EQ(enemy->CurrentState(), EnemyState::Attack);
  EXPECT_EQ(enemy->target.get(), hero);
  enemy->attackObject->Attack();  // as its clip would

  // The hero goes back to the pool: the reach forgets it within a second, the strike ends.
  hero->gameObject().setActive(false);
  world.stepSeconds(1.1f, kFrame);
  EXPECT_EQ(enemy->CurrentState(), EnemyState::RunToTurret);
  EXPECT_FALSE(enemy->attackObject->GetHitInfo());
}

}  // namespace
}  // namespace lh::test
