#pragma once
// OnePunch: a flurry of punches that hurts every body of the other side in its punch area at
// once and then every 0.3 s for as long as the strike lasts, with sparks flying.

#include "engine/core/TypeInfo.h"
#include "engine/physics/Collider.h"
#include "game/combat/AttackBase.h"
#include "game/units/AttackRoles.h"
#include "game/units/AudioManager.h"

#include <vector>

namespace lh {

class IAttackableStrategy;

class OnePunch : public AttackBase,
                 public virtual IMultipleTarget,
                 public IPlayFxable,
                 public IAudioEmitter<GameplaySound> {
  LH_COMPONENT(OnePunch, AttackBase)
 public:
  static constexpr float kHitInterval = 0.3f;  // game seconds between the flurry's hits

  Ref<GameObject> fxSpark;  // the spark effect (authored)
  Ref<GameObject> hand;     // the punching hand (authored, for looks only)
  Ref<Collider> col;        // the punch area, tagged "Attack" (authored; the first collider on its object otherwise)

  static void describe(FieldTable<OnePunch>& f) {
    f.field("fxSpark", &OnePunch::fxSpark).field("hand", &OnePunch::hand).field("col", &OnePunch::col);
  }

  // The unit's range checker's answer.
  bool IsAttackable(IDamageable* target) override;
  void Attack() override;
  void StopAttack() override;
  std::vector<IDamageable*>& Targets() override { return targets_; }
  void ActiveFx() override;
  void StopFx() override;
  void PlaySound(GameplaySound type) override;
  AudioSource* Source() override { return source.get(); }
  void StopSound() override;

  void awake() override;
  void start() override;
  void onEnable() override;

 private:
  Ref<IAttackableStrategy> attackableChecker;
  Ref<AudioSource> source;
  std::vector<IDamageable*> targets_;  // not used: the punch area finds its bodies
};

}  // namespace lh
