#pragma once
// NormalCharacter: a hero: it stands and searches while it has no live target, walks to the
// target while it is out of reach, and fights it once it is in reach, turning to face it. The
// state is decided every frame from the target alone, and the animator shows it (its "state"
// is the state's number). Strikes normally come from the attack clip's events; a hero whose
// template turns attackBaseOnAnimationHandle off strikes once on entering Attack instead.
// A won battle puts it in Victory until its next behaviour step.

#include "game/units/Character.h"
#include "game/units/NormalCharacterState.h"

namespace lh {

class Animator;

class NormalCharacter : public Character {
  LH_COMPONENT(NormalCharacter, Character)
 public:
  static constexpr float kTurnRate = 7;  // share of the turn towards the target made per second
  // The one hero that keeps its facing while it fights (its blows land all around it).
  static constexpr const char* kNoTurnName = "Saitama";

  // True: strikes start and end on the attack clip's events; false: on entering and leaving
  // Attack (authored).
  bool attackBaseOnAnimationHandle = true;

  static void describe(FieldTable<NormalCharacter>& f) {
    f.field("attackBaseOnAnimationHandle", &NormalCharacter::attackBaseOnAnimationHandle);
  }

  NormalCharacterState CurrentState() const { return _state; }
  // A new value leaves the old state, then enters the new one; the same value does nothing.
  void SetCurrentState(NormalCharacterState next);

  // The detector's answer, or the unit manager's nearest enemy when there is no detector.
  void FindTarget() override;
  void Behaviour() override;
  void Victory() override { SetCurrentState(NormalCharacterState::Victory); }
  bool SetupData() override;

  virtual void OnUpdateState();
  virtual void OnEnterState(NormalCharacterState state);
  virtual void OnExitState(NormalCharacterState state);

  // A hit flashes the hero for the length of the hit effect.
  void OnTakedDamage() override { ShowMaterial(MaterialMode::HitFlash); }
  void OnEffectEnd() override { ShowMaterial(MaterialMode::Normal); }
  void Preview() override;

  void onEnable() override;

  // The animator of the unit's model, looked up on first use (the model builds it on waking,
  // which may come after the unit's own waking); null for a unit without one.
  Animator* anim();

 private:
  // Gives the animator the state and the playback speeds of this life.
  void ApplyAnimator();
  void TurnTowardsTarget();

  NormalCharacterState _state = NormalCharacterState::Idle;
  Ref<Animator> _anim;
};

}  // namespace lh
