#pragma once
// GunToilet: a heavy enemy that fires on its own clock instead of on its clips' events. It
// marches on the turret while it has nothing to shoot; with a live target in reach it stands
// (Idle, still searching) and fires once per attack interval, spending the single frame of
// each shot in Attack, where it starts a quick turn towards the target.

#include "engine/tween/Tween.h"
#include "game/units/Enemy.h"

namespace lh {

class GunToilet : public Enemy {
  LH_COMPONENT(GunToilet, Enemy)
 public:
  static constexpr float kTurnSeconds = 0.5f;  // one turn towards the target

  double lastAtkTime = -1e9;  // game seconds of the last shot; long ago for a fresh life
  bool isRotating = false;    // a turn is running

  static void describe(FieldTable<GunToilet>&) {}

  // Seconds between shots: 1 / attack speed.
  float AttackInterval() const;

  void Behaviour() override;
  void OnUpdateState() override;
  void OnExitState(EnemyState state) override;
  void OnEnterState(EnemyState state) override;
  void Preview() override {}

  void onEnable() override;

 private:
  void StartTurn();
  Tween turn_;
  glm::quat turnTo_{1, 0, 0, 0};  // where the running turn ends
};

}  // namespace lh
