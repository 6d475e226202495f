/*
 * Passes its own position to the world's findNearestEnemy hook; while that is unset, it finds
 * nobody.
 */
#include "game/units/PlayerFindTarget.h"

#include "engine/core/Transform.h"
#include "game/units/UnitHooks.h"

namespace lh {

LH_DEFINE_COMPONENT(PlayerFindTarget)

Unit* PlayerFindTarget::FindTarget() {
  const auto& nearest = UnitHooks::of(world()).findNearestEnemy;
  return nearest ? nearest(transform().position()) : nullptr;
}

}  // namespace lh
