/*
 * Turns one strike into a delayed volley. Attack() only schedules GenerateProjectile(), which
 * spawns a pooled shot at each muzzle, gives it statistics and layer, launches it and sets its
 * return timer, then plays one sound for the volley.
 */
#include "game/combat/ProjectileWeapon.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/storage/ContentLoader.h"
#include "game/combat/AttackLookup.h"
#include "game/combat/Projectile.h"
#include "game/units/IAttackableStrategy.h"
#include "game/units/IDamageable.h"
#include "game/units/LookRotation.h"

namespace lh {

LH_DEFINE_COMPONENT(ProjectileWeapon)

void ProjectileWeapon::Attack() { invoke([this] { GenerateProjectile(); }, Random::range(0.0f, kMaxFireDelay)); }

void ProjectileWeapon::GenerateProjectile() {
  // Read after the delay, as the target may have changed or gone since Attack().
  IDamageable* target = Target();
  if (!target) return;
  GameObject* shot = AttackLookup::Template(world(), bulletTemplate, bullet, "A projectile weapon");
  if (!shot) return;
  ObjectPool& pool = world().system<ObjectPool>();
  // Measured once from the weapon, not from each muzzle, so the whole volley gets one direction.
  // Its length is the distance to the target, not 1.
  const glm::vec3 dir = target->transform().position() - Component::transform().position();
  const glm::quat facing = LookRotation(dir);
  const int layer = Component::gameObject().layer();
  GameObject* flash = nullptr;
  if (playFx && !fx.empty()) flash = world().system<ContentLoader>().getTemplate(world(), fx);
  for (const Ref<GameObject>& muzzleRef : shootPoints) {
    GameObject* muzzle = muzzleRef.get();
    if (!muzzle) continue;
    const glm::vec3 at = muzzle->transform().position();
    GameObject* copy = pool.spawn(*shot, at, facing);
    if (!copy) continue;
    if (auto* projectile = copy->getComponent<Projectile>()) {
      projectile->PreCast(target, AtkData, layer, speedBullet);
      projectile->Cast(dir);
      projectile->Dispel(kShotLife);
    } else {
      // A copy without a Projectile cannot be launched or timed, so it goes straight back.
      pool.despawn(copy);
    }
    if (flash)
      if (GameObject* f = pool.spawn(*flash, at, facing)) pool.despawn(f, kMuzzleFlashLife);
  }
  PlaySound(sound);
}

}  // namespace lh
