#pragma once
// Electric: an electric field that is always live: from its first frame on, every body of the
// other side touching its collider is shocked at once and then every 1 / attackSpeed seconds.
// Without statistics it does not arm itself.

#include "engine/core/TypeInfo.h"
#include "game/combat/AttackBase.h"
#include "game/units/AudioManager.h"

#include <vector>

namespace lh {

class Electric : public AttackBase, public virtual IMultipleTarget, public IAudioEmitter<GameplaySound> {
  LH_COMPONENT(Electric, AttackBase)
 public:
  static void describe(FieldTable<Electric>&) {}

  bool IsAttackable(IDamageable*) override { return true; }
  // Arms the field (nothing without statistics).
  void Attack() override;
  std::vector<IDamageable*>& Targets() override { return targets_; }
  void PlaySound(GameplaySound type) override;
  AudioSource* Source() override { return source.get(); }
  void StopSound() override;

  void awake() override;
  void start() override { Attack(); }
  void onDisable() override { StopSound(); }

 private:
  Ref<AudioSource> source;
  std::vector<IDamageable*> targets_;  // not used: the field finds its bodies
};

}  // namespace lh
