#pragma once
// SucideBomb: the explosive a bomb carrier holds. It goes off when it touches a body of the
// other side (never a friend): its explosion volume shows, every body inside is hit at once
// and then every 0.1 s until the volume goes with its carrier, and from then on it reports
// itself attackable, which sends the carrier into its attack (and to its end).

#include "engine/core/TypeInfo.h"
#include "engine/physics/Collider.h"
#include "game/combat/AttackBase.h"
#include "game/units/AttackRoles.h"
#include "game/units/AudioManager.h"

#include <string>
#include <vector>

namespace lh {

class SucideBomb : public AttackBase,
                   public virtual IMultipleTarget,
                   public IExplodable,
                   public IPlayFxable,
                   public IAudioEmitter<GameplaySound> {
  LH_COMPONENT(SucideBomb, AttackBase)
 public:
  static constexpr float kFxSeconds = 1;  // how long the blast effect plays

  Ref<Collider> col;                       // meets the bodies (authored; the first collider on its object otherwise)
  Ref<GameObject> rangeExplode;            // the explosion volume, tagged "Attack" (authored)
  std::string fxExplode = "Fx_Explosion";  // effect template of the blast

  static void describe(FieldTable<SucideBomb>& f) {
    f.field("col", &SucideBomb::col).field("rangeExplode", &SucideBomb::rangeExplode).field("fxExplode", &SucideBomb::fxExplode).names("template");
  }

  // Whether it has gone off in this life.
  bool IsAttackable(IDamageable*) override { return canExpolde; }
  // The blast's hit (live until the carrier goes).
  void Attack() override { CreateHitInfo(0); }
  std::vector<IDamageable*>& Targets() override { return targets_; }
  void Explode() override;
  void ActiveFx() override;
  void StopFx() override {}
  void PlaySound(GameplaySound type) override;
  AudioSource* Source() override { return source.get(); }
  void StopSound() override;

  void awake() override;
  void start() override;
  void onEnable() override;
  TriggerInterest triggerInterest() const override;  // bodies set it off
  void onTriggerEnter(Collider& other) override;

 private:
  bool canExpolde = false;  // went off in this life
  Ref<AudioSource> source;
  std::vector<IDamageable*> targets_;  // not used: the volume finds its bodies
};

}  // namespace lh
