/*
 * Readies a pooled shot and returns it to the pool; the target and speed passed to PreCast() are
 * left for derived classes to use.
 */
#include "game/combat/Projectile.h"

#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "game/combat/Kit.h"

namespace lh {

LH_DEFINE_COMPONENT(Projectile)

void Projectile::PreCast(IDamageable*, std::shared_ptr<AttackData> atk, int layer, float) {
  Kit::SetLayerRecursively(Component::transform(), layer);
  AtkData = std::move(atk);
}

void Projectile::Dispel(float delayTime) { world().system<ObjectPool>().despawn(&Component::gameObject(), delayTime); }

}  // namespace lh
