// Whom units choose to fight and how enemies walk: the enemy detector's memory, the nearest-
// enemy rule through the unit manager, the ranged detector's sphere and the enemy mover's
// fallback step.

#include "engine/core/ObjectPool.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "game/battle/UnitManager.h"
#include "game/combat/RangedAttackableChecker.h"
#include "game/units/EnemyFindTarget.h"
#include "game/units/EnemyRun.h"
#include "game/units/PlayerFindTarget.h"
#include "game/units/RangedTargetDetector.h"
#include "tests/game/combat/CombatFixture.h"

namespace lh::test {
namespace {

class TargetingTest : public CombatFixture {
 protected:
  EnemyFindTarget* detector() {
    GameObject* eyes = world.createObject("Eyes");
    auto* volume = eyes->addComponent<BoxCollider>();
    volume->size = {40, 4, 40};
    volume->isTrigger = true;
    auto* d = eyes->addComponent<EnemyFindTarget>();
    world.step(kFrame);
    return d;
  }
  static Collider& bodyOf(Unit* u) { return *u->TakeDamageObject()->GetCol(); }
};

// Bodies are remembered in arrival order; a newcomer after a leave takes the freed place.
TEST_F(TargetingTest, EnemyDetectorAnswersTheFirstRememberedBody) {
  EnemyFindTarget* eyes = detector();
  Dummy* a = unit("A", {50, 0, 0}, Constant::PLAYER_LAYER);
  Dummy* b = unit("B", {50, 0, 0}, Constant::PLAYER_LAYER);
  Dummy* c = unit("C", {50, 0, 0}, Constant::PLAYER_LAYER);
  Dummy* foe = unit("Foe", {50, 0, 0}, Constant::ENEMY_LAYER);
  EXPECT_EQ(eyes->FindTarget(), nullptr);
  eyes->onTriggerEnter(bodyOf(foe));  // not a player body
  eyes->onTriggerEnter(bodyOf(a));
  eyes->onTriggerEnter(bodyOf(b));
  eyes->onTriggerEnter(bodyOf(a));  // already there
  EXPECT_EQ(eyes->FindTarget(), a);
  eyes->onTriggerExit(bodyOf(a));
  EXPECT_EQ(eyes->FindTarget(), b);
  eyes->onTriggerEnter(bodyOf(c));
  eyes->onTriggerEnter(bodyOf(a));
  EXPECT_EQ(eyes->count(), 3u);
  EXPECT_EQ(eyes->FindTarget(), c);  // C, B, A
}

// Through the physics step: a body that goes back to the pool inside the volume is still
// answered until the pruning pass, at most 1 s later.
TEST_F(TargetingTest, EnemyDetectorForgetsDeactivatedBodiesWithinASecond) {
  EnemyFindTarget* eyes = detector();
  Dummy* hero = unit("Hero", {3, 0, 3}, Constant::PLAYER_LAYER);
  world.stepFrames(2, kFrame);
  ASSERT_EQ(eyes->FindTarget(), hero);
  hero->gameObject().setActive(false);
  world.stepSeconds(0.4f, kFrame);
  EXPECT_EQ(eyes->FindTarget(), hero);
  world.stepSeconds(0.7f, kFrame);
  EXPECT_EQ(eyes->FindTarget(), nullptr);
}

// The player detector asks the unit manager: ground-plane distances, so height is ignored,
// and far enemies never beat the first listed one.
TEST_F(TargetingTest, PlayerDetectorTakesTheUnitManagersNearestEnemy) {
  GameObject* scene = world.createObject("Game");
  auto* units = scene->addComponent<UnitManager>();
  GameObject* eyes = world.createObject("Eyes");
  auto* detector = eyes->addComponent<PlayerFindTarget>();
  world.step(kFrame);
  EXPECT_EQ(detector->FindTarget(), nullptr);

  Dummy* at40 = unit("At40", {40, 0, 0}, Constant::ENEMY_LAYER);
  Dummy* at35 = unit("At35", {0, 0, 35}, Constant::ENEMY_LAYER);
  units->SetupUnitData(at40, Team::ENEMY);
  units->SetupUnitData(at35, Team::ENEMY);
  EXPECT_EQ(detector->FindTarget(), at40);
  Dummy* above = unit("Above", {5, 50, 0}, Constant::ENEMY_LAYER);
  units->SetupUnitData(above, Team::ENEMY);
  EXPECT_EQ(detector->FindTarget(), above);
}

// The sphere takes the range checker's range, give or take 1; it answers the first body of
// the other side the overlap returns, never a friend.
TEST_F(TargetingTest, RangedDetectorSizesItsSphereFromTheRangeAndAnswersTheFirstFoe) {
  GameObject* gunner = world.createObject("Gunner");
  gunner->setLayer(Constant::PLAYER_LAYER);
  GameObject* gun = world.createObject("Gun", &gunner->transform());
  gun->addComponent<RangedAttackableChecker>()->SetAttackRange(10);
  GameObject* eyes = world.createObject("Eyes", &gunner->transform());
  eyes->addComponent<SphereCollider>()->isTrigger = true;
  auto* detector = eyes->addComponent<RangedTargetDetector>();
  world.step(kFrame);
  EXPECT_GE(detector->radius(), 9.0f);
  EXPECT_LE(detector->radius(), 11.0f);

  unit("Friend", {2, 0, 0}, Constant::PLAYER_LAYER);
  Dummy* foe1 = unit("Foe1", {4, 0, 0}, Constant::ENEMY_LAYER);
  Dummy* foe2 = unit("Foe2", {-4, 0, 0}, Constant::ENEMY_LAYER);
  unit("FarFoe", {30, 0, 0}, Constant::ENEMY_LAYER);
  world.step(kFrame);
  std::vector<Collider*> found = Physics::overlapSphere({0, 0, 0}, detector->radius(), 1u << Constant::ENEMY_LAYER);
  ASSERT_EQ(found.size(), 2u);
  Unit* first = found.front()->gameObject().getComponentInParent<Unit>();
  EXPECT_TRUE(first == foe1 || first == foe2);
  EXPECT_EQ(detector->FindTarget(), first);
  EXPECT_EQ(detector->target(), first);
}

// With no complete path the enemy mover steps straight at the target by speed x frame time,
// when the step lands near the navigation mesh; otherwise it stays put.
TEST_F(TargetingTest, EnemyMoverStepsStraightWhenThePathIsNotComplete) {
  ground(15);
  GameObject* walker = world.createObject("Walker");
  walker->transform().setPosition({0, 0, 0});
  auto* agent = walker->addComponent<NavMeshAgent>();
  agent->speed = 5;
  auto* mover = walker->addComponent<EnemyRun>();
  GameObject* goal = world.createObject("Goal");
  goal->transform().setPosition({0, 0, 60});  // off the mesh: the path can only be partial
  world.step(kFrame);
  ASSERT_TRUE(agent->isOnNavMesh());
  agent->setDestination(goal->transform().position());
  ASSERT_NE(agent->pathStatus(), NavPathStatus::Complete);

  mover->Move(goal->transform());
  EXPECT_NEAR(walker->transform().position().z, 5 * kFrame, 1e-3f);
  EXPECT_NEAR(walker->transform().position().x, 0, 1e-3f);

  agent->setDestination(goal->transform().position());
  agent->speed = 2000;  // a step far off the mesh
  const glm::vec3 before = walker->transform().position();
  mover->Move(goal->transform());
  EXPECT_EQ(walker->transform().position(), before);

  // A complete path is handed to the agent.
  agent->speed = 5;
  agent->warp({0, 0, 0});
  goal->transform().setPosition({0, 0, 10});
  mover->Move(goal->transform());
  EXPECT_TRUE(agent->hasPath());
  EXPECT_NEAR(agent->destination().z, 10, 0.3f);
}

}  // namespace
}  // namespace lh::test
