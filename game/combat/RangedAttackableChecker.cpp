/*
 * Tests whether a shot would reach a target by casting one ray, and keeps the direction of that
 * ray for callers to read afterwards.
 */
#include "game/combat/RangedAttackableChecker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/units/IDamageable.h"

#include <glm/geometric.hpp>

namespace lh {

LH_DEFINE_COMPONENT(RangedAttackableChecker)

bool RangedAttackableChecker::IsAttackable(IDamageable* target) {
  // Leaves here before the direction is touched, so direction() still gives the result of an
  // earlier test.
  if (!target || !target->gameObject().activeInHierarchy()) return false;
  const glm::vec3 from = Component::transform().position();
  const glm::vec3 offset = target->transform().position() - from;
  const float length = glm::length(offset);
  if (length < 1e-5f) {
    _direction = glm::vec3(0);
    return false;  // no direction to shoot in
  }
  _direction = offset / length;
  RaycastHit hit;
  if (!Physics::raycast(from, _direction, hit, rangeAttack, layer)) return false;
  return hit.collider->gameObject().layer() == target->gameObject().layer();
}

}  // namespace lh
