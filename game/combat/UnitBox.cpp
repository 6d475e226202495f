/*
 * Checks a unit's footprint for overlap with others by querying physics with the box as it stands
 * in the world.
 */
#include "game/combat/UnitBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "game/foundation/Constant.h"

#include <algorithm>

namespace lh {

LH_DEFINE_COMPONENT(UnitBox)

bool UnitBox::CanPlace() {
  BoxCollider* box = boxCollider.get();
  if (!box) {
    log::error("UnitBox on {} has no box collider", gameObject().name());
    return false;
  }
  Transform& t = box->transform();
  const glm::vec3 centre = t.transformPoint(box->center);
  // A mirrored object has a negative scale, so abs keeps the extents positive: size 2 at scale -3
  // gives a half extent of 3.
  const glm::vec3 half = 0.5f * box->size * glm::abs(t.lossyScale());
  Physics::overlapBox(centre, half, t.rotation(), found_, 1u << Constant::UNIT_BOX_LAYER);
  std::erase(found_, static_cast<Collider*>(box));
  log::info("UnitBox overlaps {} footprints", found_.size());
  return found_.empty();
}

}  // namespace lh
