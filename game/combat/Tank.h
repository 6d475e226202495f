#pragma once
// Tank: a player vehicle that drives at its target and fires its cannon once per attack
// interval, but only when the turret on top points at the target: the top turns towards the
// target in short tweens while the tank drives or waits. Each level has its own body and top
// (the level's muzzles are the top's children, besides the parts of the model it wears);
// every shot shakes the tank.
//
// States, decided every frame: Idle with no live target (searching), MoveToTarget while the
// target is out of reach, PreAttack in reach while cooling down or not aimed, Attack for the
// single frame of a shot.

#include "engine/tween/Tween.h"
#include "game/combat/TankState.h"
#include "game/units/Character.h"

#include <vector>

namespace lh {

class ProjectileWeapon;

class Tank : public Character {
  LH_COMPONENT(Tank, Character)
 public:
  static constexpr float kTurnSeconds = 0.3f;       // one turn of the top
  static constexpr float kAlignedCross = 0.1f;      // aimed when |forward x offset|^2 is below this
  static constexpr float kPreviewScale = 0.6f;
  static constexpr float kPreviewYaw = -30;         // degrees
  // The shot's shake: seconds, metres, swings per second, randomness degrees.
  static constexpr float kShakeSeconds = 0.2f;
  static constexpr float kShakeStrength = 0.15f;
  static constexpr int kShakeVibrato = 7;
  static constexpr float kShakeRandomness = 10;

  std::vector<Ref<GameObject>> tankTops;    // one turret top per level (authored)
  std::vector<Ref<GameObject>> shootPoints;  // authored, unused: the level's top holds the muzzles
  std::vector<Ref<GameObject>> tankModels;  // one body per level (authored)
  Ref<GameObject> tankTop;                  // the current level's top
  bool isShaking = false;
  bool isRotating = false;                  // a turn of the top is running
  double lastAtkTime = 0;                   // game seconds of the last shot

  static void describe(FieldTable<Tank>& f) {
    f.field("tankTops", &Tank::tankTops).field("shootPoints", &Tank::shootPoints).field("tankModels", &Tank::tankModels);
  }

  TankState CurrentState() const { return _tankState; }
  // A new value leaves the old state, then enters the new one; the same value, or a tank that
  // is not ready, does nothing.
  void SetCurrentState(TankState next);
  // Seconds between shots: 1 / attack speed.
  float AttackInterval() const;
  // The player's tank level; 1 without a profile.
  int Level() const;
  // Shows the body of `level` (1-based) only.
  void ChangeModel(int level);
  // The current level's body, top and muzzles; false when the level has no body or top.
  bool Setup();
  // Starts a turn of the top towards the target unless one is running; answers whether the
  // top pointed at the target before this turn.
  bool RotateTankTop();
  ProjectileWeapon* Weapon() const;

  void FindTarget() override;
  void Behaviour() override;
  virtual void OnUpdateState();
  virtual void OnEnterState(TankState state);
  virtual void OnExitState(TankState state);

  void Preview() override;
  void OnTakedDamage() override {}
  void OnEffectEnd() override {}

  void onEnable() override;

 private:
  TankState _tankState = TankState::MoveToTarget;
  Tween turn_, shake_;
};

}  // namespace lh
