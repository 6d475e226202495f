// A bullet's one flight: through a friendly body, into the enemy's, one hit, back to the pool.

#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/Bullet.h"
#include "tests/game/combat/CombatFixture.h"

namespace lh::test {
namespace {

using BulletTest = CombatFixture;

// Even a bullet template wrongly tagged "Attack" deals its damage once: it delivers its hit
// itself, so the body part it is aimed at must not apply it again on contact.
TEST_F(BulletTest, ABulletHitsOnlyTheFirstEnemyBodyAndOnlyOnce) {
  Dummy* mate = unit("Mate", {0, 0, 3}, Constant::PLAYER_LAYER);
  Dummy* foe = unit("Foe", {0, 0, 6}, Constant::ENEMY_LAYER);
  GameObject* tmpl = world.createObject("Bullet");
  tmpl->setActive(false);
  tmpl->setTag(Constant::ATTACK_TAG);
  auto* ball = tmpl->addComponent<SphereCollider>();
  ball->radius = 0.1f;
  ball->isTrigger = true;
  tmpl->addComponent<Rigidbody>()->useGravity = false;
  tmpl->addComponent<Bullet>();
  world.step(kFrame);

  LogCapture logs;
  GameObject* shot = world.system<ObjectPool>().spawn(*tmpl, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  auto* bullet = shot->getComponent<Bullet>();
  EXPECT_TRUE(logs.containsPart("carried the \"Attack\" tag"));
  bullet->PreCast(foe->TakeDamageObject(), std::make_shared<AttackData>(12, 1, 20, -1), Constant::PLAYER_LAYER, 10);
  bullet->Cast({0, 0, 1});
  world.stepSeconds(1.0f, kFrame);

  EXPECT_EQ(health(mate), 100);
  EXPECT_EQ(health(foe), 88);
  EXPECT_EQ(foe->flashes, 1);
  EXPECT_FALSE(shot->activeSelf()) << "back in the pool at its hit";
}

}  // namespace
}  // namespace lh::test
