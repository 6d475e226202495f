/*
 * Turns each strike into one pooled shot: template and muzzle are resolved, the direction is read
 * from the barrel markers, and the copy is prepared, cast and given a lifetime. The unit's range
 * checker answers whether a body is in reach but plays no part in the aim.
 */
#include "game/combat/Gatling.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "game/combat/AttackLookup.h"
#include "game/combat/Projectile.h"
#include "game/units/IAttackableStrategy.h"
#include "game/units/LookRotation.h"

namespace lh {

LH_DEFINE_COMPONENT(Gatling)

void Gatling::start() {
  source = Component::gameObject().getComponent<AudioSource>();
  attackableChecker = AttackLookup::RangeCheckerOf(*this);
}

bool Gatling::IsAttackable(IDamageable* target) {
  // Retried while empty, as the question may come before start has run; with no checker the answer
  // is no.
  if (!attackableChecker) attackableChecker = AttackLookup::RangeCheckerOf(*this);
  IAttackableStrategy* checker = attackableChecker.get();
  return checker && checker->IsAttackable(target);
}

glm::vec3 Gatling::firingDirection() const {
  const GameObject* from = startDir.get();
  const GameObject* to = endDir.get();
  if (!from || !to) return glm::vec3(0);
  // Not normalized: markers at (0, 1, 0) and (0, 1, 2) give (0, 0, 2).
  return to->transform().position() - from->transform().position();
}

void Gatling::GenerateProjectile() {
  GameObject* shot = AttackLookup::Template(world(), bulletTemplate, bullet, "A gatling");
  GameObject* muzzle = shootPoint.get();
  if (!shot || !muzzle) return;
  const glm::vec3 dir = firingDirection();
  ObjectPool& pool = world().system<ObjectPool>();
  GameObject* copy = pool.spawn(*shot, muzzle->transform().position(), LookRotation(dir));
  if (!copy) return;
  if (auto* projectile = copy->getComponent<Projectile>()) {
    // No target is passed, since the shot simply follows the barrel.
    projectile->PreCast(nullptr, AtkData, Component::gameObject().layer(), speedBullet);
    projectile->Cast(dir);
    projectile->Dispel(kShotLife);
  } else {
    // Without a projectile component nothing here would time the copy out, so it goes straight
    // back.
    pool.despawn(copy);
  }
  if (source) PlaySound(GameplaySound::AkShoot);
}

void Gatling::PlaySound(GameplaySound type) {
  if (AudioManager* audio = AttackLookup::Audio(world())) audio->PlaySound(*this, type);
}

void Gatling::StopSound() {
  if (AudioSource* s = source.get()) s->stop();
}

}  // namespace lh
