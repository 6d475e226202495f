#pragma once
// Fire: a flame thrower. Its reach is its own trigger volume, which lists the bodies of the
// other side that come into it (those that die or wander off drop out at the next pruning
// pass, one at once when enabled and then one a second); anyone listed means the flame would
// reach. While it burns, the flame's own collider hurts every body it touches at once and
// then every 1 / attackSpeed seconds. It is the unit's range checker as well as its attack.

#include "engine/core/TypeInfo.h"
#include "engine/physics/Collider.h"
#include "game/combat/AttackBase.h"
#include "game/foundation/Team.h"
#include "game/units/AudioManager.h"
#include "game/units/IAttackableStrategy.h"

#include <vector>

namespace lh {

class Fire : public AttackBase,
             public virtual IMultipleTarget,
             public IAudioEmitter<GameplaySound>,
             public IAttackableStrategy {
  LH_COMPONENT(Fire, AttackBase)
 public:
  static constexpr float kPruneSeconds = 1;  // game seconds between pruning passes

  Team team = Team::PLAYER;  // the side of the unit it serves (authored)
  Ref<GameObject> fxFire;    // the flame, carrying the damaging collider tagged "Attack" (authored)
  float attackRange = 0;     // kept for others to read; the reach is the volume's size

  static void describe(FieldTable<Fire>& f) {
    f.field("team", &Fire::team).field("fxFire", &Fire::fxFire).field("attackRange", &Fire::attackRange);
  }

  // Anyone listed in reach, whichever body is asked about.
  bool IsAttackable(IDamageable* target) override;
  float AttackRange() const override { return attackRange; }
  void SetAttackRange(float range) override { attackRange = range; }
  // Lights the flame.
  void Attack() override;
  void StopAttack() override;
  std::vector<IDamageable*>& Targets() override { return targets_; }
  void PlaySound(GameplaySound type) override;
  AudioSource* Source() override { return source.get(); }
  void StopSound() override;

  void start() override;
  void onEnable() override;
  void onDisable() override;
  TriggerInterest triggerInterest() const override;  // the bodies it burns
  void onTriggerEnter(Collider& other) override;

 private:
  void Prune();
  Routine CoroChecker();

  std::vector<Ref<Component>> listed_;  // bodies in reach, as handles (read empty once destroyed)
  std::vector<IDamageable*> targets_;   // the same bodies, refreshed with listed_
  Ref<Collider> thisCol;
  Ref<AudioSource> source;
  RoutineHandle coroChecker;
};

}  // namespace lh
