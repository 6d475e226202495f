#pragma once
// UFO: a flying saucer. It flies at the turret while it has nothing to fight; with a live
// target in reach it keeps its weapon firing (from entering Attack to leaving it) and strafes
// sideways along its own right axis, unless it is outside the band of heights within
// cornerDistance of the ground.

#include "game/units/Enemy.h"

namespace lh {

class UFO : public Enemy {
  LH_COMPONENT(UFO, Enemy)
 public:
  float cornerDistance = 25;     // metres: no strafing at or beyond this height (either sign)
  bool isRotatingRight = false;  // strafes to its right when set, else to its left (authored)
  float speedRotation = 5;       // strafing speed, metres per second

  static void describe(FieldTable<UFO>& f) {
    f.field("cornerDistance", &UFO::cornerDistance)
        .field("isRotatingRight", &UFO::isRotatingRight)
        .field("speedRotation", &UFO::speedRotation);
  }

  void Behaviour() override;
  void OnUpdateState() override;
  void OnExitState(EnemyState state) override;
  void OnEnterState(EnemyState state) override;
  void Preview() override {}

 private:
  void Strafe();
};

}  // namespace lh
