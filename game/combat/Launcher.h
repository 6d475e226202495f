#pragma once
// Launcher: what an attack that launches shots at one kept target has in common, whatever the
// shots: the target the unit's range checker finds in reach, the sound source beside it and the
// gameplay sounds it plays. ProjectileWeapon and ThrowAbility say how their shots leave.

#include "engine/core/TypeInfo.h"
#include "game/combat/AttackBase.h"
#include "game/data/SoundTypes.h"
#include "game/units/AttackRoles.h"
#include "game/units/AudioManager.h"

namespace lh {

class IAttackableStrategy;

class Launcher : public AttackBase,
                 public virtual ISingleTarget,
                 public IProjectileGenerator,
                 public IAudioEmitter<GameplaySound> {
  LH_COMPONENT(Launcher, AttackBase)
 public:
  static void describe(FieldTable<Launcher>&) {}

  // Asks the unit's range checker; a target in reach becomes the launcher's target.
  bool IsAttackable(IDamageable* target) override;
  IDamageable* Target() const override;
  void PlaySound(GameplaySound type) override;
  AudioSource* Source() override { return source.get(); }
  void StopSound() override;

  void start() override;

 private:
  Ref<IAttackableStrategy> attackableChecker;
  Ref<Component> target_;  // an IDamageable
  Ref<AudioSource> source;
};

}  // namespace lh
