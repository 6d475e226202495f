#pragma once
// DeathVaderSlash: a sword whose blade hurts only the body aimed at, once per slash, and whose
// every third slash in a row on a target within reach also strikes a ground shock around the
// fighter. The reach is its own sphere: the target is in reach while the boxes around the two
// touch. Its trail shows while a target is in reach.

#include "engine/core/TypeInfo.h"
#include "engine/physics/Collider.h"
#include "game/combat/AttackBase.h"
#include "game/combat/GroundCrushed.h"
#include "game/units/AudioManager.h"

namespace lh {

class DeathVaderSlash : public AttackBase, public virtual ISingleTarget, public IAudioEmitter<GameplaySound> {
  LH_COMPONENT(DeathVaderSlash, AttackBase)
 public:
  static constexpr int kSlashesPerShock = 3;

  GameplaySound soundType = GameplaySound::PunchCombo;  // played at each slash
  Ref<Collider> thisCol;                // the reach (authored)
  Ref<Collider> col;                    // the blade, tagged "Attack" (authored)
  Ref<GroundCrushed> groundCrushed;     // the shock of every third slash (authored)
  Ref<GameObject> fx;                   // the blade's trail (authored)

  static void describe(FieldTable<DeathVaderSlash>& f) {
    f.field("soundType", &DeathVaderSlash::soundType)
        .field("thisCol", &DeathVaderSlash::thisCol)
        .field("col", &DeathVaderSlash::col)
        .field("groundCrushed", &DeathVaderSlash::groundCrushed)
        .field("fx", &DeathVaderSlash::fx);
  }

  // Aims at `target`; in reach when its body's box touches the reach's. Leaving reach starts
  // the count of slashes again.
  bool IsAttackable(IDamageable* target) override;
  void Attack() override;
  void StopAttack() override;
  CollisionType GetCollisionType() const override { return CollisionType::OneShot; }
  IDamageable* Target() const override;
  void PlaySound(GameplaySound type) override;
  AudioSource* Source() override { return source.get(); }
  void StopSound() override;
  int slashCount() const { return slashCount_; }

  void start() override;
  void onEnable() override;

 private:
  void SetTrail(bool on);

  int slashCount_ = 0;      // slashes in a row within reach
  Ref<Component> target_;   // an IDamageable
  Ref<AudioSource> source;
};

}  // namespace lh
