// The attack model: the critical roll, the hit records each strike refreshes, the two range
// checkers and the animation bridge.

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "game/combat/AnimationEventHandle.h"
#include "game/combat/AnimationSyncTransform.h"
#include "game/combat/Melee.h"
#include "game/combat/MeleeAttackableChecker.h"
#include "game/combat/RangedAttackableChecker.h"
#include "tests/game/combat/CombatFixture.h"

namespace lh::test {
namespace {

using AttackModelTest = CombatFixture;

// The roll draws 0..99 and is critical at hundredths <= the chance: 0 still gives 1 in 100,
// 0.2 gives 21 in 100, 0.99 and above every time.
TEST_F(AttackModelTest, CriticalRollOddsFollowTheHundredths) {
  Blast* blast = attack<Blast>({0, 0, 0}, Constant::PLAYER_LAYER);
  struct Case {
    float chance, expected, tolerance;
  } cases[] = {{0, 0.01f, 0.004f}, {0.2f, 0.21f, 0.015f}, {0.5f, 0.51f, 0.015f}, {0.99f, 1, 0}, {1, 1, 0}};
  for (const Case& c : cases) {
    blast->AtkData->criticalStrikeChance = c.chance;
    int critical = 0;
    const int rolls = 20000;
    for (int i = 0; i < rolls; ++i) critical += blast->IsCriticalHit();
    EXPECT_NEAR(critical / float(rolls), c.expected, c.tolerance) << "chance " << c.chance;
  }
}

// Every strike rewrites its record from the statistics held now: a stronger record given
// later (an upgrade, a rocket launched by another kind) changes both the critical and the
// normal damage and the interval of the next strike.
TEST_F(AttackModelTest, HitRecordsFollowTheCurrentStatistics) {
  Blast* blast = attack<Blast>({0, 0, 0}, Constant::PLAYER_LAYER, 0.6f, AttackData(10, 1, 2, 1));
  blast->Attack();
  ASSERT_TRUE(blast->GetHitInfo());
  EXPECT_EQ(*blast->GetHitInfo(), HitInfo(17.5f, AttackType::Critical, 0));
  blast->StopAttack();
  EXPECT_FALSE(blast->GetHitInfo());

  blast->SetAtkData(std::make_shared<AttackData>(100, 1, 2, 1));
  blast->interval = 3;
  blast->Attack();
  EXPECT_EQ(*blast->GetHitInfo(), HitInfo(175, AttackType::Critical, 3));

  blast->SetAtkData(std::make_shared<AttackData>(40, 1, 2, -1));  // never critical
  blast->Attack();
  EXPECT_EQ(*blast->GetHitInfo(), HitInfo(40, AttackType::Normal, 3));
  blast->SetAtkData(std::make_shared<AttackData>(400, 1, 2, -1));
  blast->interval = 0.5f;
  blast->Attack();
  EXPECT_EQ(*blast->GetHitInfo(), HitInfo(400, AttackType::Normal, 0.5f));
  EXPECT_EQ(*blast->critHit(), HitInfo(175, AttackType::Critical, 3));  // the other record waits its turn
}

TEST_F(AttackModelTest, AStrikeWithoutStatisticsDealsNothing) {
  Blast* blast = attack<Blast>({0, 0, 0}, Constant::PLAYER_LAYER);
  blast->SetAtkData(nullptr);
  LogCapture logs;
  blast->Attack();
  EXPECT_FALSE(blast->GetHitInfo());
  EXPECT_TRUE(logs.contains("Attack on Attack has no statistics: the strike deals nothing"));
}

// A melee checker answers for whoever is asked while any opposing body is inside; a body
// switched off inside still counts until the next pruning pass, at most 1 s later.
TEST_F(AttackModelTest, MeleeCheckerListsOpposingBodiesAndPrunesOncePerSecond) {
  GameObject* reach = world.createObject("Reach");
  reach->addComponent<SphereCollider>()->isTrigger = true;
  auto* checker = reach->addComponent<MeleeAttackableChecker>();
  checker->team = Team::PLAYER;
  reach->setLayer(Constant::PLAYER_LAYER);
  unit("Friend", {0.2f, 0, 0}, Constant::PLAYER_LAYER);
  world.stepFrames(3, kFrame);
  EXPECT_FALSE(checker->IsAttackable(nullptr));

  Dummy* foe = unit("Foe", {0.5f, 0, 0}, Constant::ENEMY_LAYER);
  world.stepFrames(3, kFrame);
  EXPECT_TRUE(checker->IsAttackable(nullptr));
  EXPECT_EQ(checker->count(), 1u);

  foe->gameObject().setActive(false);  // no leave is sent
  world.step(kFrame);
  EXPECT_TRUE(checker->IsAttackable(nullptr));
  world.stepSeconds(1.0f, kFrame);
  EXPECT_FALSE(checker->IsAttackable(nullptr));
}

// A ranged checker shoots a ray as long as its range: too far, in reach, behind a wall.
TEST_F(AttackModelTest, RangedCheckerNeedsAClearLineWithinRange) {
  GameObject* gunner = world.createObject("Gunner");
  auto* checker = gunner->addComponent<RangedAttackableChecker>();
  checker->layer = (1u << Constant::ENEMY_LAYER) | (1u << Constant::PROP);
  EXPECT_EQ(checker->AttackRange(), 20);
  Dummy* far = unit("Far", {25, 0, 0}, Constant::ENEMY_LAYER);
  Dummy* near = unit("Near", {0, 0, 15}, Constant::ENEMY_LAYER);
  Dummy* hidden = unit("Hidden", {-15, 0, 0}, Constant::ENEMY_LAYER);
  GameObject* wall = world.createObject("Wall");
  wall->setLayer(Constant::PROP);
  wall->transform().setPosition({-7, 0, 0});
  wall->addComponent<BoxCollider>()->size = {1, 4, 4};
  world.step(kFrame);

  EXPECT_FALSE(checker->IsAttackable(far->TakeDamageObject()));
  EXPECT_TRUE(checker->IsAttackable(near->TakeDamageObject()));
  EXPECT_NEAR(checker->direction().z, 1.0f, 1e-5f);
  EXPECT_FALSE(checker->IsAttackable(hidden->TakeDamageObject()));
  EXPECT_FALSE(checker->IsAttackable(nullptr));
  near->gameObject().setActive(false);
  EXPECT_FALSE(checker->IsAttackable(near->TakeDamageObject()));
}

// The clip's events reach the attack: a single-target attack with nobody to aim at does not
// strike.
TEST_F(AttackModelTest, AttackEventStrikesOnlyWithATarget) {
  Dummy* foe = unit("Foe", {5, 0, 0}, Constant::ENEMY_LAYER);
  Melee* blade = attack<Melee>({0, 0, 0}, Constant::PLAYER_LAYER);
  auto* events = blade->gameObject().addComponent<AnimationEventHandle>();
  events->attackObject = blade;
  events->AttackEvent();
  EXPECT_FALSE(blade->GetHitInfo());
  blade->IsAttackable(foe->TakeDamageObject());
  events->AttackEvent();
  EXPECT_TRUE(blade->GetHitInfo());
  events->StopAttackEvent();
  EXPECT_FALSE(blade->GetHitInfo());
  EXPECT_FALSE(blade->col->enabled());
}

TEST_F(AttackModelTest, RootMotionMovesTheParentAndResetsTheChild) {
  GameObject* parent = world.createObject("Unit");
  parent->transform().setPosition({1, 0, 1});
  GameObject* child = world.createObject("Model", &parent->transform());
  child->addComponent<AnimationSyncTransform>();
  child->transform().setLocalPosition({0, 0, 2});  // as a clip would move it
  world.step(kFrame);
  EXPECT_EQ(parent->transform().position(), glm::vec3(1, 0, 3));
  EXPECT_EQ(child->transform().localPosition(), glm::vec3(0));
}

}  // namespace
}  // namespace lh::test
