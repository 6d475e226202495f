#pragma once
// Melee: a punch, kick or blade: its striking collider is switched on for each strike and
// harms only the body the unit aimed at, once per strike, however many bodies it brushes.

#include "engine/core/TypeInfo.h"
#include "engine/physics/Collider.h"
#include "game/combat/AttackBase.h"
#include "game/data/SoundTypes.h"
#include "game/units/AudioManager.h"

namespace lh {

class IAttackableStrategy;

class Melee : public AttackBase, public virtual ISingleTarget, public IAudioEmitter<GameplaySound> {
  LH_COMPONENT(Melee, AttackBase)
 public:
  GameplaySound soundType = GameplaySound::PunchCombo;  // played at each strike (authored)
  Ref<Collider> col;  // the striking part: authored, or the first collider on its object

  static void describe(FieldTable<Melee>& f) { f.field("soundType", &Melee::soundType).field("col", &Melee::col); }

  // Remembers the target, then asks the unit's range checker.
  bool IsAttackable(IDamageable* target) override;
  // A strike: rolls the hit and switches the striking part on afresh, so every body already
  // touching it counts as a new contact.
  void Attack() override;
  void StopAttack() override;
  CollisionType GetCollisionType() const override { return CollisionType::OneShot; }
  IDamageable* Target() const override;
  // Through the audio manager, on the source of its own object (nothing without one).
  void PlaySound(GameplaySound type) override;
  AudioSource* Source() override;
  void StopSound() override;

  void awake() override;
  void onEnable() override;

 private:
  Ref<IAttackableStrategy> attackableChecker;  // the first range checker of the unit
  Ref<Component> target_;                      // the aimed body part (an IDamageable)
  Ref<AudioSource> source;                     // the audio source on its own object, if any
};

}  // namespace lh
