/*
 * Turns the attack range found through the parent into a sphere radius once, in start, then
 * answers each FindTarget call with a fresh overlap query. The query fills found_, the tagged hits
 * become units in potentialTargets, and the first of them becomes target_. Both FindTarget and
 * radius depend on the collider that start caches: until it is there they answer nullptr and 0.
 */
#include "game/units/RangedTargetDetector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/foundation/Constant.h"
#include "game/units/IAttackableStrategy.h"
#include "game/units/Unit.h"

#include <algorithm>
#include <cmath>

namespace lh {

LH_DEFINE_COMPONENT(RangedTargetDetector)

void RangedTargetDetector::prepare() {
  potentialTargets.reserve(kInRange);
  found_.reserve(kInRange);
}

void RangedTargetDetector::onEnable() {
  potentialTargets.clear();
  prepare();
}

void RangedTargetDetector::start() {
  detectCol = gameObject().getComponent<SphereCollider>();
  SphereCollider* sphere = detectCol.get();
  if (!sphere) {
    log::error("RangedTargetDetector on {} has no sphere collider: it sees nobody", gameObject().name());
    return;
  }
  Transform* parent = transform().parent();
  IAttackableStrategy* checker = parent ? parent->gameObject().getComponentInChildren<IAttackableStrategy>(true) : nullptr;
  if (!checker) {
    log::warn("RangedTargetDetector on {} finds no range checker: its sphere keeps its radius", gameObject().name());
    return;
  }
  // An attack range of 10 gives a radius between 9 and 11, drawn once per start.
  sphere->radius = checker->AttackRange() + Random::range(-kRangeSpread, kRangeSpread);
}

float RangedTargetDetector::radius() const {
  SphereCollider* sphere = detectCol.get();
  if (!sphere) return 0;
  const glm::vec3 s = glm::abs(transform().lossyScale());
  // The largest axis decides: radius 10 under scale (1, 2, 1) gives 20. The abs above lets a
  // mirrored axis count by its size.
  return sphere->radius * std::max({s.x, s.y, s.z});
}

Unit* RangedTargetDetector::FindTarget() {
  // Cleared ahead of the early returns, so a look that cannot be made also forgets the previous
  // target.
  potentialTargets.clear();
  target_.reset();
  SphereCollider* sphere = detectCol.get();
  Transform* parent = transform().parent();
  if (!sphere || !parent) return nullptr;
  const int layer = Constant::OpositeLayer(parent->gameObject().layer());
  if (layer == 0) return nullptr;  // not on a side yet
  Physics::overlapSphere(transform().transformPoint(sphere->center), radius(), found_, 1u << layer);
  for (Collider* c : found_) {
    if (!c->gameObject().compareTag(Constant::TAKE_DAMAGE_TAG)) continue;
    // A unit with several tagged colliders in range is listed once for each.
    if (Unit* unit = c->gameObject().getComponentInParent<Unit>()) potentialTargets.push_back(unit);
  }
  if (!potentialTargets.empty()) target_ = potentialTargets.front();
  return target_.get();
}

}  // namespace lh
