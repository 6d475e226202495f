/*
 * Works out the orbit's position afresh each frame from the clock's total time, not from the last
 * position, so uneven frames add no drift.
 */
#include "game/battle/CicurlarMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <cmath>

namespace lh {

LH_DEFINE_COMPONENT(CicurlarMovement)

void CicurlarMovement::update() {
  GameObject* c = center.get();
  if (!c) return;
  const glm::vec3 at = c->transform().position();
  const float angle = float(world().clock().time) * speed + angleOffset;
  transform().setPosition({at.x + radius * std::cos(angle), at.y, at.z + radius * std::sin(angle)});
  transform().lookAt(at);
}

}  // namespace lh
