// The attacks that hurt through a collider of their own: the punch flurry, the sword and its
// ground shock, the flame, the electric field, the beam and the bomb carrier's blast.

#include "engine/physics/CapsuleCollider.h"
#include "game/combat/DeathVaderSlash.h"
#include "game/combat/Electric.h"
#include "game/combat/Fire.h"
#include "game/combat/GroundCrushed.h"
#include "game/combat/Lazer.h"
#include "game/combat/MeleeAttackableChecker.h"
#include "game/combat/OnePunch.h"
#include "game/combat/SucideBomb.h"
#include "tests/game/combat/CombatFixture.h"

namespace lh::test {
namespace {

const AttackData kStats(10, 1, 2, -1);  // never critical

class ContactAttackTest : public CombatFixture {
 protected:
  GameObject* child(GameObject* parent, const char* name, glm::vec3 at = {}) {
    GameObject* o = world.createObject(name, &parent->transform());
    o->transform().setLocalPosition(at);
    return o;
  }
  static SphereCollider* trigger(GameObject* o, float radius) {
    auto* s = o->addComponent<SphereCollider>();
    s->radius = radius;
    s->isTrigger = true;
    return s;
  }
  // A player unit with these statistics; its parts are added by each test.
  Dummy* fighter(glm::vec3 at, AttackData stats = kStats) {
    Dummy* u = unit("Fighter", at, Constant::PLAYER_LAYER);
    u->data->attackData = stats;
    return u;
  }
  // A part of `owner` tagged "Attack" (a striking collider's object).
  GameObject* striker(Dummy* owner, const char* name, glm::vec3 at) {
    GameObject* o = child(&owner->Component::gameObject(), name, at);
    o->setTag(Constant::ATTACK_TAG);
    o->setLayer(Constant::PLAYER_LAYER);
    return o;
  }
};

// The flurry hurts every enemy in its area at once and every 0.3 s while the strike lasts.
TEST_F(ContactAttackTest, APunchFlurryHitsEveryoneInItsAreaEveryThreeTenthsWhileItLasts) {
  Dummy* a = unit("A", {0, 0, 1}, Constant::ENEMY_LAYER);
  Dummy* b = unit("B", {0.6f, 0, 1}, Constant::ENEMY_LAYER);
  Dummy* saitama = fighter({0, 0, 0});
  GameObject* reach = child(&saitama->Component::gameObject(), "Reach");
  trigger(reach, 1.6f);
  reach->addComponent<MeleeAttackableChecker>()->team = Team::PLAYER;
  GameObject* fists = striker(saitama, "Fists", {0, 0, 1});
  trigger(fists, 1.2f);
  auto* punch = fists->addComponent<OnePunch>();
  punch->SetAtkData(std::make_shared<AttackData>(kStats));
  world.stepFrames(3, kFrame);

  ASSERT_TRUE(punch->IsAttackable(a->TakeDamageObject()));
  world.stepFrames(10, kFrame);
  EXPECT_EQ(health(a), 100) << "its area is off between strikes";
  punch->Attack();
  world.stepSeconds(1.0f, kFrame);  // hits at 0, 0.3, 0.6 and 0.9 s
  EXPECT_EQ(health(a), 60);
  EXPECT_EQ(health(b), 60);
  punch->StopAttack();
  world.stepSeconds(1.0f, kFrame);
  EXPECT_EQ(health(a), 60);
}

// Every third slash in a row within reach strikes the ground shock too, which hurts the
// enemies around once; the blade itself hurts only its target. Leaving reach starts the
// count again.
TEST_F(ContactAttackTest, EveryThirdSlashInARowAlsoStrikesTheGroundShock) {
  Dummy* target = unit("Target", {0, 0, 1.2f}, Constant::ENEMY_LAYER);
  Dummy* near = unit("Near", {1.6f, 0, 0.5f}, Constant::ENEMY_LAYER);
  Dummy* vader = fighter({0, 0, 0});
  GameObject* reachObject = child(&vader->Component::gameObject(), "SwordReach", {0, 0, 0.4f});
  SphereCollider* reach = trigger(reachObject, 1.0f);
  GameObject* blade = striker(vader, "Blade", {0, 0, 1});
  trigger(blade, 0.7f);
  GameObject* shock = striker(vader, "Shock", {});
  trigger(shock, 2.5f);
  auto* crush = shock->addComponent<GroundCrushed>();
  auto* slash = blade->addComponent<DeathVaderSlash>();
  slash->thisCol = reach;
  slash->col = blade->getComponent<Collider>();
  slash->groundCrushed = crush;
  slash->SetAtkData(std::make_shared<AttackData>(kStats));
  world.stepFrames(3, kFrame);
  EXPECT_EQ(crush->GetAtkData()->attackDamage, 10) << "the shock fights with its character's statistics";

  auto strike = [&] {
    ASSERT_TRUE(slash->IsAttackable(target->TakeDamageObject()));
    slash->Attack();
    world.stepFrames(3, kFrame);
    slash->StopAttack();
    world.stepFrames(3, kFrame);
  };
  strike();
  strike();
  EXPECT_EQ(health(target), 80);
  EXPECT_EQ(health(near), 100);
  strike();
  EXPECT_EQ(slash->slashCount(), 3);
  EXPECT_EQ(health(target), 60) << "the blade and the shock";
  EXPECT_EQ(health(near), 90) << "the shock alone, once";

  // Two more slashes, then the target steps out of reach: the count starts again.
  strike();
  strike();
  target->Component::gameObject().transform().setPosition({0, 0, 6});
  world.stepFrames(2, kFrame);
  EXPECT_FALSE(slash->IsAttackable(target->TakeDamageObject()));
  EXPECT_EQ(slash->slashCount(), 0);
  target->Component::gameObject().transform().setPosition({0, 0, 1.2f});
  world.stepFrames(2, kFrame);
  strike();
  EXPECT_EQ(health(near), 90) << "no shock on the first slash of a new count";
}

// The flame hits each body it touches at once and then every 1 / attackSpeed seconds, within
// the body parts' 0.1 to 10 s; a body that dies inside its reach keeps it attackable until
// the next pruning pass.
TEST_F(ContactAttackTest, AFlameHitsAtItsIntervalAndForgetsTheDeadAtItsNextPruning) {
  struct Case {
    float attackSpeed;
    float seconds;
    float damageTaken;
  } cases[] = {{2, 1.9f, 40}, {0.05f, 10.5f, 20}, {50, 0.95f, 100}};
  float x = 0;  // each case on its own stretch of ground
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attackSpeed);
    x += 20;
    Dummy* foe = unit("Foe", {x, 0, 2}, Constant::ENEMY_LAYER, 1000);
    Dummy* fireman = fighter({x, 0, 0}, AttackData(10, c.attackSpeed, 5, -1));
    GameObject* nozzle = child(&fireman->Component::gameObject(), "Nozzle");
    nozzle->setLayer(Constant::PLAYER_LAYER);
    trigger(nozzle, 3);
    GameObject* flame = striker(fireman, "Flame", {0, 0, 1.5f});
    trigger(flame, 1.5f);
    flame->transform().setParent(&nozzle->transform());
    flame->setActive(false);  // the flame is out until the first strike
    auto* fire = nozzle->addComponent<Fire>();
    fire->fxFire = flame;
    fire->SetAtkData(std::make_shared<AttackData>(10, c.attackSpeed, 5, -1));
    world.stepFrames(3, kFrame);
    ASSERT_TRUE(fire->IsAttackable(nullptr));
    ASSERT_EQ(fire->Targets().size(), 1u);

    fire->Attack();
    world.stepSeconds(c.seconds, kFrame);
    EXPECT_EQ(1000 - health(foe), c.damageTaken);
    fire->StopAttack();
    EXPECT_FALSE(flame->activeSelf());

    foe->Component::gameObject().setActive(false);  // died and went back to the pool
    EXPECT_TRUE(fire->IsAttackable(nullptr)) << "until the next pass";
    world.stepSeconds(1.05f, kFrame);
    EXPECT_FALSE(fire->IsAttackable(nullptr));
  }
}

// The field is live from its first frame for good; without statistics it never arms.
TEST_F(ContactAttackTest, AnElectricFieldShocksFromItsFirstFrameAtItsIntervalAndNeedsStatistics) {
  Dummy* foe = unit("Foe", {0, 0, 0.8f}, Constant::ENEMY_LAYER);
  Dummy* barrier = fighter({0, 0, 0});
  GameObject* field = striker(barrier, "Field", {});
  trigger(field, 1);
  field->addComponent<Electric>()->SetAtkData(std::make_shared<AttackData>(AttackData(5, 4, 1, -1)));
  GameObject* dead = striker(barrier, "DeadField", {});
  trigger(dead, 1);
  auto* unarmed = dead->addComponent<Electric>();
  world.stepSeconds(0.9f, kFrame);  // hits at 0, 0.25, 0.5 and 0.75 s
  EXPECT_EQ(health(foe), 80);
  EXPECT_FALSE(unarmed->GetHitInfo().has_value());
  EXPECT_TRUE(unarmed->IsAttackable(nullptr));
}

// The beam stops at the first obstacle: a 12-unit reach gives a 13-unit capsule centred 6
// ahead; bodies in front burn, those behind are safe, and with nothing ahead it reaches 100.
TEST_F(ContactAttackTest, ABeamReachesTheFirstObstacleAndHurtsOnlyWhatIsInFront) {
  Dummy* front = unit("Front", {0.7f, 0, 6}, Constant::ENEMY_LAYER);
  Dummy* behind = unit("Behind", {0, 0, 14}, Constant::ENEMY_LAYER);
  GameObject* wall = world.createObject("Wall");
  wall->setTag(Constant::OBSTACLE_TAG);
  wall->transform().setPosition({0, 0, 12.5f});
  wall->addComponent<BoxCollider>()->size = {4, 4, 1};
  Dummy* goku = fighter({0, 0, 0});
  GameObject* beam = striker(goku, "Beam", {});
  auto* capsule = beam->addComponent<CapsuleCollider>();
  capsule->isTrigger = true;
  capsule->direction = 2;
  capsule->radius = 0.8f;
  auto* lazer = beam->addComponent<Lazer>();
  lazer->atkCol = capsule;
  lazer->mask = (1u << Constant::DEFAULT_LAYER) | (1u << Constant::ENEMY_LAYER);
  world.stepFrames(2, kFrame);

  EXPECT_NEAR(capsule->height, 13, 1e-3f);
  EXPECT_NEAR(capsule->center.z, 6, 1e-3f);
  world.stepSeconds(1.0f, kFrame);  // hits at 0, 0.3, 0.6 and 0.9 s, with the unit's damage
  EXPECT_EQ(health(front), 60);
  EXPECT_EQ(health(behind), 100);

  wall->setActive(false);
  behind->Component::gameObject().setActive(false);
  world.stepFrames(2, kFrame);
  EXPECT_NEAR(capsule->height, Lazer::kReach, 1e-3f);
  EXPECT_NEAR(capsule->center.z, Lazer::kReach / 2, 1e-3f);
}

// The carrier's bomb ignores friends; an enemy sets it off, and then it is attackable and its
// blast hurts every enemy inside it again and again.
TEST_F(ContactAttackTest, ASuicideBombIgnoresFriendsAndBlowsUpOnTheFirstEnemy) {
  Dummy* carrier = unit("Carrier", {0, 0, 0}, Constant::ENEMY_LAYER);
  GameObject* bombObject = child(&carrier->Component::gameObject(), "Bomb");
  bombObject->setLayer(Constant::ENEMY_LAYER);
  trigger(bombObject, 0.8f);
  GameObject* blast = child(bombObject, "Blast");
  blast->setTag(Constant::ATTACK_TAG);
  blast->setLayer(Constant::ENEMY_LAYER);
  trigger(blast, 2.5f);
  blast->setActive(false);
  auto* bomb = bombObject->addComponent<SucideBomb>();
  bomb->rangeExplode = blast;
  bomb->SetAtkData(std::make_shared<AttackData>(kStats));
  Dummy* friendly = unit("Friend", {1, 0, 0}, Constant::ENEMY_LAYER);
  world.stepSeconds(0.5f, kFrame);
  EXPECT_FALSE(bomb->IsAttackable(nullptr));
  EXPECT_FALSE(blast->activeSelf());
  EXPECT_EQ(health(friendly), 100);

  Dummy* hero = unit("Hero", {0, 0, 5}, Constant::PLAYER_LAYER);
  Dummy* other = unit("Other", {2, 0, 1}, Constant::PLAYER_LAYER);
  world.stepFrames(2, kFrame);
  EXPECT_FALSE(bomb->IsAttackable(nullptr)) << "not touching yet";
  hero->Component::gameObject().transform().setPosition({0, 0, 1});
  world.stepFrames(2, kFrame);
  EXPECT_TRUE(bomb->IsAttackable(nullptr));
  EXPECT_TRUE(blast->activeSelf());
  world.stepSeconds(0.45f, kFrame);  // hits every 0.1 s
  EXPECT_LE(health(hero), 60);
  EXPECT_LE(health(other), 60);
  EXPECT_EQ(health(friendly), 100);
}

}  // namespace
}  // namespace lh::test
