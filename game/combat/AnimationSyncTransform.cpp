/*
 * Hands a child's world position to its parent each frame; an object without a parent is left
 * alone.
 */
#include "game/combat/AnimationSyncTransform.h"

#include "engine/core/Transform.h"

namespace lh {

LH_DEFINE_COMPONENT(AnimationSyncTransform)

void AnimationSyncTransform::update() {
  Transform& self = transform();
  Transform* parent = self.parent();
  if (!parent) return;
  parent->setPosition(self.position());
  // Moving the parent carried the child along, so an offset left here would be applied again next
  // frame.
  self.setLocalPosition(glm::vec3(0));
}

}  // namespace lh
