#pragma once
// CicurlarMovement: keeps its object circling a centre at a fixed radius and height while
// looking at it (a slow orbit around the shop's model or a menu backdrop). The angle
// follows scaled game time, so a paused game holds the orbit.

#include "engine/core/TypeInfo.h"

namespace lh {

class CicurlarMovement : public Component {
  LH_COMPONENT(CicurlarMovement, Component)
 public:
  Ref<GameObject> center;  // what is circled; nothing moves while it is empty
  float radius = 5;        // units from the centre, in the centre's horizontal plane
  float speed = 0.5f;      // radians per second of game time; negative turns the other way
  float angleOffset = 0;   // radians, the angle at game time 0

  static void describe(FieldTable<CicurlarMovement>& f) {
    f.field("center", &CicurlarMovement::center)
        .field("radius", &CicurlarMovement::radius)
        .field("speed", &CicurlarMovement::speed)
        .field("angleOffset", &CicurlarMovement::angleOffset);
  }

  void update() override;
};

}  // namespace lh
