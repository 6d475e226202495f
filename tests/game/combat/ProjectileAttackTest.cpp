// The launchers and the shots they launch: volleys per strike, the throw's arc and its
// fallback, blasts that hit each body once, the rocket's slowdown and the fuel bomb's fire.

#include "engine/core/ObjectPool.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/Bullet.h"
#include "game/combat/FuelBomb.h"
#include "game/combat/Gatling.h"
#include "game/combat/Grenade.h"
#include "game/combat/ProjectileWeapon.h"
#include "game/combat/RPG.h"
#include "game/combat/RangedAttackableChecker.h"
#include "game/combat/ThrowAbility.h"
#include "tests/game/combat/CombatFixture.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace lh::test {
namespace {

const AttackData kStats(10, 1, 20, -1);  // never critical

class ProjectileAttackTest : public CombatFixture {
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
  GameObject* bulletTemplate() {
    GameObject* t = world.createObject("Shot");
    t->setActive(false);
    trigger(t, 0.1f);
    t->addComponent<Rigidbody>()->useGravity = false;
    t->addComponent<Bullet>();
    return t;
  }
  // A grenade (or a rocket, `G`) whose blast of `radius` is an "Attack" trigger child.
  template <class G>
  GameObject* grenadeTemplate(float radius, bool gravity) {
    GameObject* t = world.createObject("Grenade");
    t->setActive(false);
    trigger(t, 0.2f);
    t->addComponent<Rigidbody>()->useGravity = gravity;
    GameObject* blast = child(t, "Blast");
    blast->setTag(Constant::ATTACK_TAG);
    blast->setActive(false);
    trigger(blast, radius);
    G* g = t->addComponent<G>();
    g->checkRangeExplode = blast;
    return t;
  }
  // A player gunman standing at `at` with a range checker that sees the enemy layer.
  Dummy* gunman(glm::vec3 at) {
    Dummy* u = unit("Gunman", at, Constant::PLAYER_LAYER);
    u->data->attackData = kStats;
    GameObject* reach = child(&u->Component::gameObject(), "Reach");
    reach->setLayer(Constant::PLAYER_LAYER);
    reach->addComponent<RangedAttackableChecker>()->layer = 1u << Constant::ENEMY_LAYER;
    return u;
  }
  template <class A>
  A* arm(Dummy* owner, glm::vec3 at = {0, 0, 0.5f}) {
    GameObject* gun = child(&owner->Component::gameObject(), "Gun", at);
    gun->setLayer(Constant::PLAYER_LAYER);
    A* a = gun->addComponent<A>();
    a->SetAtkData(std::make_shared<AttackData>(kStats));
    return a;
  }
};

// Each muzzle fires one shot per strike, all within 0.2 s of the strike, every one of which
// delivers its own hit (no hit is applied twice by the body it enters).
TEST_F(ProjectileAttackTest, AWeaponWithThreeMuzzlesLandsThreeHitsPerStrike) {
  Dummy* foe = unit("Foe", {0, 0, 6}, Constant::ENEMY_LAYER);
  Dummy* shooter = gunman({0, 0, 0});
  auto* weapon = arm<ProjectileWeapon>(shooter);
  GameObject* shot = bulletTemplate();
  weapon->bulletTemplate = shot;
  weapon->speedBullet = 40;  // 0.8 units a step: no shot skips the body
  for (float x : {-0.2f, 0.0f, 0.2f}) weapon->shootPoints.emplace_back(child(&weapon->Component::gameObject(), "Muzzle", {x, 0, 0}));
  world.stepFrames(2, kFrame);

  ASSERT_TRUE(weapon->IsAttackable(foe->TakeDamageObject()));
  EXPECT_EQ(weapon->Target(), foe->TakeDamageObject());
  weapon->Attack();
  world.stepSeconds(ProjectileWeapon::kMaxFireDelay + 0.2f, kFrame);
  EXPECT_EQ(health(foe), 70);
  EXPECT_EQ(foe->flashes, 3);
  world.stepSeconds(1, kFrame);
  EXPECT_EQ(health(foe), 70) << "no hit comes twice";
  EXPECT_EQ(world.system<ObjectPool>().liveCount(*shot), 0u) << "every shot back at its hit";
}

// A gatling fires along its barrel, not at whoever it was asked about.
TEST_F(ProjectileAttackTest, AGatlingFiresOneShotPerStrikeAlongItsBarrel) {
  Dummy* ahead = unit("Ahead", {0, 0, 6}, Constant::ENEMY_LAYER);
  Dummy* aside = unit("Aside", {6, 0, 0}, Constant::ENEMY_LAYER);
  Dummy* shooter = gunman({0, 0, 0});
  auto* gatling = arm<Gatling>(shooter);
  gatling->bulletTemplate = bulletTemplate();
  gatling->speedBullet = 30;
  gatling->startDir = child(&gatling->Component::gameObject(), "Back", {0, 0, -0.3f});
  gatling->endDir = gatling->shootPoint = child(&gatling->Component::gameObject(), "Front", {0, 0, 0.3f});
  world.stepFrames(2, kFrame);

  EXPECT_TRUE(gatling->IsAttackable(aside->TakeDamageObject()));
  gatling->Attack();
  gatling->Attack();
  world.stepSeconds(0.5f, kFrame);
  EXPECT_EQ(health(ahead), 80);
  EXPECT_EQ(health(aside), 100);
}

// The 45-degree throw passes through its target; a target no 45-degree arc reaches (above the
// launch line, straight overhead) still gets a finite throw that reaches it.
TEST(ThrowVelocity, ReachesItsTargetWithAFiniteVelocityEvenAboveTheLaunchLine) {
  constexpr float g = -9.81f;
  struct Case {
    const char* what;
    glm::vec3 to;
  } cases[] = {{"level ground, 10 ahead", {10, 0, 0}},
               {"downhill, diagonal", {6, -3, 8}},
               {"above the 45-degree line", {2, 5, 0}},
               {"on the 45-degree line", {4, 4, 0}},
               {"straight overhead", {0, 3, 0}},
               {"straight below", {0, -2, 0}},
               {"at the hand", {0, 0, 0}}};
  const glm::vec3 from(1, 2, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const glm::vec3 to = from + c.to;
    const glm::vec3 v = ThrowAbility::LaunchVelocity(from, to, 45, g);
    ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    const glm::vec2 flat(c.to.x, c.to.z), vFlat(v.x, v.z);
    const float d = glm::length(flat);
    if (d > 0) {
      // Along the ground towards the target, at the height of the target when it gets there.
      EXPECT_NEAR(glm::dot(glm::normalize(vFlat), flat / d), 1, 1e-4f);
      const float t = d / glm::length(vFlat);
      EXPECT_NEAR(v.y * t + 0.5f * g * t * t, c.to.y, 1e-3f);
    } else if (c.to.y > 0) {
      EXPECT_NEAR(v.y * v.y / (-2 * g), c.to.y, 1e-3f) << "the top of the throw";
    } else {
      EXPECT_EQ(v, glm::vec3(0)) << "dropped";
    }
  }
  // The usual throw: 10 units on level ground leaves at about 9.9 units a second, at 45 degrees.
  const glm::vec3 v = ThrowAbility::LaunchVelocity({0, 0, 0}, {10, 0, 0}, 45, g);
  EXPECT_NEAR(glm::length(v), 9.905f, 0.01f);
  EXPECT_NEAR(v.y, v.x, 1e-4f);
  // Without gravity the shot flies straight at the target.
  EXPECT_EQ(ThrowAbility::LaunchVelocity({0, 0, 0}, {3, 4, 0}, 45, 0), glm::vec3(3, 4, 0));
}

// A thrown grenade comes down among three enemies and hits each once; a fourth that steps
// into the blast 0.2 s later is spared, and so is a friend inside it.
TEST_F(ProjectileAttackTest, AThrownGrenadeHitsEveryEnemyInItsBlastOnceAndNobodyLater) {
  ground();
  Dummy* a = unit("A", {0, 0.5f, 8}, Constant::ENEMY_LAYER);
  Dummy* b = unit("B", {1.2f, 0.5f, 8.5f}, Constant::ENEMY_LAYER);
  Dummy* c = unit("C", {-1.2f, 0.5f, 7.5f}, Constant::ENEMY_LAYER);
  Dummy* late = unit("Late", {8, 0.5f, 8}, Constant::ENEMY_LAYER);
  Dummy* mate = unit("Mate", {0.8f, 0.5f, 7}, Constant::PLAYER_LAYER);
  Dummy* thrower = gunman({0, 0.5f, 0});
  auto* hand = arm<ThrowAbility>(thrower, {0, 1, 0});
  GameObject* tmpl = grenadeTemplate<Grenade>(2.5f, true);
  hand->grenadeTemplate = tmpl;
  world.stepFrames(2, kFrame);

  ASSERT_TRUE(hand->IsAttackable(a->TakeDamageObject()));
  hand->Attack();
  Grenade* grenade = nullptr;
  for (int i = 0; i < 200 && !(grenade && grenade->exploded()); ++i) {
    world.step(kFrame);
    if (!grenade)
      if (GameObject* live = world.findObject("Grenade"); live && live != tmpl && live->activeInHierarchy())
        grenade = live->getComponent<Grenade>();
  }
  ASSERT_TRUE(grenade && grenade->exploded());
  world.stepSeconds(0.2f, kFrame);
  late->Component::gameObject().transform().setPosition({0.5f, 0.5f, 8});
  world.stepSeconds(1, kFrame);
  for (Dummy* hit : {a, b, c}) EXPECT_EQ(health(hit), 90) << hit->Component::gameObject().name();
  EXPECT_EQ(health(late), 100);
  EXPECT_EQ(health(mate), 100);
}

// A rocket blows up on the enemy it flies into and keeps a tenth of its speed.
TEST_F(ProjectileAttackTest, ARocketExplodesOnTheEnemyAndKeepsATenthOfItsSpeed) {
  Dummy* foe = unit("Foe", {0, 0, 4}, Constant::ENEMY_LAYER);
  GameObject* tmpl = grenadeTemplate<RPG>(1.5f, false);
  GameObject* shot = world.system<ObjectPool>().spawn(*tmpl, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  auto* rocket = shot->getComponent<RPG>();
  rocket->PreCast(foe->TakeDamageObject(), std::make_shared<AttackData>(kStats), Constant::PLAYER_LAYER, 20);
  rocket->Cast({0, 0, 1});
  for (int i = 0; i < 50 && !rocket->exploded(); ++i) world.step(kFrame);
  ASSERT_TRUE(rocket->exploded());
  EXPECT_NEAR(glm::length(shot->getComponent<Rigidbody>()->velocity()), 2, 1e-3f);
  world.stepFrames(10, kFrame);
  EXPECT_EQ(health(foe), 90);
}

// A fuel bomb lands among enemies and burns each at once and then once a second: five hits
// in all for those who stay, until it goes back to the pool.
TEST_F(ProjectileAttackTest, AFuelBombBurnsTheEnemiesAroundItFiveTimes) {
  ground();
  Dummy* a = unit("A", {1, 0.5f, 0}, Constant::ENEMY_LAYER);
  Dummy* b = unit("B", {-1, 0.5f, 0.5f}, Constant::ENEMY_LAYER);
  GameObject* tmpl = world.createObject("FuelBomb");
  tmpl->setActive(false);
  trigger(tmpl, 0.2f);
  tmpl->addComponent<Rigidbody>();
  GameObject* burn = child(tmpl, "Burn");
  burn->setTag(Constant::ATTACK_TAG);
  auto* area = trigger(burn, 2.5f);
  auto* bomb = tmpl->addComponent<FuelBomb>();
  bomb->colDamage = area;
  world.step(kFrame);

  GameObject* copy = world.system<ObjectPool>().spawn(*tmpl, {0, 3, 0}, glm::quat(1, 0, 0, 0));
  auto* live = copy->getComponent<FuelBomb>();
  live->PreCast(nullptr, std::make_shared<AttackData>(kStats), Constant::PLAYER_LAYER, 0);
  world.stepSeconds(0.4f, kFrame);
  EXPECT_FALSE(live->burning());
  EXPECT_EQ(health(a), 100) << "nothing burns before it lands";
  for (int i = 0; i < 100 && !live->burning(); ++i) world.step(kFrame);
  ASSERT_TRUE(live->burning());
  const float landedAt = copy->transform().position().y;
  world.stepSeconds(7, kFrame);
  EXPECT_NEAR(copy->transform().position().y, landedAt, 1e-3f) << "it stays where it landed";
  EXPECT_EQ(health(a), 50);
  EXPECT_EQ(health(b), 50);
  EXPECT_FALSE(copy->activeSelf()) << "back in the pool";
}

}  // namespace
}  // namespace lh::test
