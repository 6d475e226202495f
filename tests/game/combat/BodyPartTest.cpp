// How body parts take hits from attack colliders: one-shot against continuous contact, whom
// a one-shot attack may harm, which colliders count, and the hit notifications.

#include "game/combat/Melee.h"
#include "game/combat/MeleeAttackableChecker.h"
#include "game/units/EnemyHealthBar.h"
#include "game/units/HealthTextWhenHit.h"
#include "tests/game/combat/CombatFixture.h"

#include "engine/core/ObjectPool.h"

#include <cmath>

namespace lh::test {
namespace {

using BodyPartTest = CombatFixture;

// A blade aimed at one body passes through another that stands in its way; the aimed one is
// hit once per strike, however long the blade stays in it.
TEST_F(BodyPartTest, OneShotSingleTargetHarmsOnlyItsTargetOncePerStrike) {
  Dummy* aimed = unit("Aimed", {0, 0, 0}, Constant::ENEMY_LAYER);
  Dummy* bystander = unit("Bystander", {0.5f, 0, 0}, Constant::ENEMY_LAYER);
  Melee* blade = attack<Melee>({0.25f, 0, 0}, Constant::PLAYER_LAYER);
  world.stepFrames(2, kFrame);
  blade->IsAttackable(aimed->TakeDamageObject());  // no checker: false, but the aim is taken
  ASSERT_EQ(blade->Target(), aimed->TakeDamageObject());

  blade->Attack();
  world.stepFrames(10, kFrame);
  EXPECT_EQ(health(aimed), 90);
  EXPECT_EQ(health(bystander), 100);
  blade->StopAttack();
  world.stepFrames(2, kFrame);
  blade->Attack();  // a second strike while still inside
  world.stepFrames(2, kFrame);
  EXPECT_EQ(health(aimed), 80);
  EXPECT_EQ(health(bystander), 100);
}

// A multiple-target blast harms every body of the other side it touches, once per contact;
// colliders off the two team layers, of the same side or without the tag harm nobody.
TEST_F(BodyPartTest, OneShotBlastHitsEveryOpposingBodyOnceAndOnlyAttackCollidersOfTheOtherSideCount) {
  Dummy* a = unit("A", {0, 0, 0}, Constant::ENEMY_LAYER);
  Dummy* b = unit("B", {0.8f, 0, 0}, Constant::ENEMY_LAYER);
  Blast* blast = attack<Blast>({0.4f, 0, 0}, Constant::PLAYER_LAYER, 1.0f);
  blast->Attack();
  struct Case {
    int layer;
    bool tagged;
  } harmless[] = {{Constant::DEFAULT_LAYER, true}, {Constant::MAP_LAYER, true}, {Constant::ENEMY_LAYER, true},
                  {Constant::PLAYER_LAYER, false}};
  for (const Case& c : harmless) {
    Blast* other = attack<Blast>({0.4f, 0, 0}, c.layer, 1.0f);
    if (!c.tagged) other->gameObject().setTag("Untagged");
    other->Attack();
  }
  world.stepFrames(20, kFrame);
  EXPECT_EQ(health(a), 90);
  EXPECT_EQ(health(b), 90);
  EXPECT_EQ(a->flashes, 1);
}

// Continuous attacks hit at once on contact, then every interval, kept within 0.1..10 s (the
// frame loop may carry a wait into the next frame).
TEST_F(BodyPartTest, ContinuousHitsComeAtTheClampedInterval) {
  struct Case {
    float interval, expectedGap, seconds;
  } cases[] = {{0, 0.1f, 1.0f}, {1, 1, 3.5f}, {25, 10, 15}};
  for (const Case& c : cases) {
    Dummy* target = unit("Target", {0, 0, 0}, Constant::ENEMY_LAYER, 1e6f);
    Flame* flame = attack<Flame>({0, 0, 0}, Constant::PLAYER_LAYER);
    flame->interval = c.interval;
    flame->Attack();
    std::vector<double> hits;
    target->TakeDamageObject()->ON_EFFECT_START.add([&] { hits.push_back(world.clock().time); });
    const double start = world.clock().time;
    world.stepSeconds(c.seconds, kFrame);
    ASSERT_GE(hits.size(), 2u) << "interval " << c.interval;
    EXPECT_LE(hits[0] - start, kFrame + 1e-6) << "the first hit lands on contact";
    for (size_t i = 1; i < hits.size(); ++i) {
      EXPECT_GE(hits[i] - hits[i - 1], c.expectedGap - 1e-4) << "interval " << c.interval;
      EXPECT_LE(hits[i] - hits[i - 1], c.expectedGap + kFrame + 1e-4) << "interval " << c.interval;
    }
    world.destroy(&target->gameObject());
    world.destroy(&flame->gameObject());
    world.step(kFrame);
  }
}

// A flame whose object is switched off sends no leave, but its hits stop at the next one; a
// strike that ends (no hit record) stops them too and they start again only on a new contact.
TEST_F(BodyPartTest, ContinuousHitsEndWhenTheColliderGoesOrTheStrikeEnds) {
  Dummy* target = unit("Target", {0, 0, 0}, Constant::ENEMY_LAYER, 1000);
  Flame* flame = attack<Flame>({0, 0, 0}, Constant::PLAYER_LAYER);
  flame->interval = 0.2f;
  flame->Attack();
  world.stepSeconds(0.5f, kFrame);
  const float afterHalf = health(target);
  EXPECT_EQ(afterHalf, 970);  // at 0, 0.2 and 0.4 s
  flame->gameObject().setActive(false);
  world.stepSeconds(1, kFrame);
  EXPECT_EQ(health(target), afterHalf);

  flame->gameObject().setActive(true);  // a new contact
  flame->Attack();
  world.stepSeconds(0.1f, kFrame);
  EXPECT_EQ(health(target), 960);
  flame->StopAttack();
  world.stepSeconds(0.5f, kFrame);
  flame->Attack();  // live again, but the routine has ended: no hits until contact is made anew
  world.stepSeconds(0.5f, kFrame);
  EXPECT_EQ(health(target), 960);
}

// Each hit has its own end: two hits 0.05 s apart end at 0.1 and 0.15 s.
TEST_F(BodyPartTest, EveryHitEndsItsOwnEffect) {
  Dummy* target = unit("Target", {0, 0, 0}, Constant::ENEMY_LAYER);
  world.step(kFrame);
  BodyPart* part = target->TakeDamageObject();
  int starts = 0, ends = 0;
  part->ON_EFFECT_START.add([&] { ++starts; });
  part->ON_EFFECT_END.add([&] { ++ends; });
  part->TakeDamage(DamageInfo(1, AttackType::Normal));
  world.stepSeconds(0.05f, 0.01f);
  part->TakeDamage(DamageInfo(1, AttackType::Critical));
  EXPECT_EQ(starts, 2);
  world.stepSeconds(0.06f, 0.01f);  // 0.11 s after the first
  EXPECT_EQ(ends, 1);
  world.stepSeconds(0.05f, 0.01f);
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(target->flashes, 2);
  EXPECT_EQ(target->flashEnds, 2);
}

// The bar of a 200-health unit glides to 0.75 over 0.5 s after a 50-point hit; the killing hit
// tells the death during the hit itself, once.
TEST_F(BodyPartTest, HealthBarGlidesToTheNewShareAndTellsADeathAtOnce) {
  Dummy* u = unit("Unit", {0, 0, 0}, Constant::ENEMY_LAYER, 200);
  GameObject* barObject = world.createObject("Bar", &u->gameObject().transform());
  auto* bar = barObject->addComponent<EnemyHealthBar>();
  world.step(kFrame);
  EXPECT_EQ(bar->maxHealth, 200);
  EXPECT_EQ(bar->fillAmount, 1);
  int deaths = 0;
  u->OnUnitDied.add([&](Unit&) { ++deaths; });
  u->TakeDamageObject()->TakeDamage(DamageInfo(50, AttackType::Normal));
  world.stepSeconds(0.25f, kFrame);
  EXPECT_GT(bar->fillAmount, 0.75f);
  EXPECT_LT(bar->fillAmount, 1.0f);
  world.stepSeconds(0.3f, kFrame);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.75f);

  u->TakeDamageObject()->TakeDamage(DamageInfo(500, AttackType::Normal));
  EXPECT_EQ(deaths, 1);
  u->currentHealth();
  EXPECT_EQ(deaths, 1);
}

TEST_F(BodyPartTest, DamageNumberPopsByKindRisesAndGoesBackToThePool) {
  GameObject* tmpl = world.createObject("Number");
  tmpl->setActive(false);
  GameObject* icon = world.createObject("Icon", &tmpl->transform());
  auto* proto = tmpl->addComponent<HealthTextWhenHit>();
  proto->criticalIcon = icon;
  ObjectPool& pool = world.system<ObjectPool>();

  struct Case {
    DamageInfo hit;
    const char* text;
    bool icon;
    float scale, up, down;
  } cases[] = {{DamageInfo(8750, AttackType::Critical), "8750", true, 1.8f, 0.1f, 0.2f},
               {DamageInfo(2.5f, AttackType::Normal), "2.5", false, 3.5f, 0.15f, 0.15f}};
  for (const Case& c : cases) {
    GameObject* copy = pool.spawn(*tmpl, {0, 2, 0}, glm::quat(1, 0, 0, 0));
    auto* number = copy->getComponent<HealthTextWhenHit>();
    number->Play(c.hit);
    EXPECT_EQ(number->healthText, c.text);
    EXPECT_EQ(number->criticalIcon->activeSelf(), c.icon);
    EXPECT_EQ(number->scale, c.scale);
    EXPECT_EQ(number->timeUp, c.up);
    EXPECT_EQ(number->timeDown, c.down);
    world.stepSeconds(c.up, 0.01f);
    EXPECT_NEAR(copy->transform().localScale().x, c.scale, 0.05f);
    world.stepSeconds(0.5f, 0.01f);
    EXPECT_NEAR(copy->transform().localScale().x, 0.0f, 1e-4f);
    EXPECT_TRUE(copy->activeSelf());
    world.stepSeconds(0.55f, 0.01f);
    EXPECT_FALSE(copy->activeSelf()) << "back in the pool after its climb";
  }
}

}  // namespace
}  // namespace lh::test
