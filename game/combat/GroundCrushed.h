#pragma once
// GroundCrushed: the ground shock of a sword fighter's heavy blow: every body of the other side
// in the shock area takes one hit per shock. It fights with the statistics of the character
// that carries it.

#include "engine/core/TypeInfo.h"
#include "engine/physics/Collider.h"
#include "game/combat/AttackBase.h"
#include "game/units/AttackRoles.h"
#include "game/units/AudioManager.h"

#include <vector>

namespace lh {

class GroundCrushed : public AttackBase,
                      public virtual IMultipleTarget,
                      public IPlayFxable,
                      public IAudioEmitter<GameplaySound> {
  LH_COMPONENT(GroundCrushed, AttackBase)
 public:
  Ref<GameObject> fx;  // the shock's look (authored)
  Ref<Collider> col;   // the shock area, tagged "Attack" (authored; the first collider on its object otherwise)

  static void describe(FieldTable<GroundCrushed>& f) { f.field("fx", &GroundCrushed::fx).field("col", &GroundCrushed::col); }

  bool IsAttackable(IDamageable*) override { return true; }
  // One shock: its hit, the area switched on afresh, the look shown.
  void Attack() override;
  void StopAttack() override;
  CollisionType GetCollisionType() const override { return CollisionType::OneShot; }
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
  Ref<AudioSource> source;
  std::vector<IDamageable*> targets_;  // not used: the shock area finds its bodies
};

}  // namespace lh
