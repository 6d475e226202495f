#pragma once
// FuelBomb: a thrown can of fuel that sets the ground alight where it lands. It stops there,
// and its burning area hurts every body of the other side inside it at once and then once a
// second until it goes back to the pool five seconds after landing.

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/Projectile.h"
#include "game/units/AttackRoles.h"
#include "game/units/AudioManager.h"

#include <vector>

namespace lh {

class FuelBomb : public Projectile,
                 public virtual IMultipleTarget,
                 public IExplodable,
                 public IAudioEmitter<GameplaySound> {
  LH_COMPONENT(FuelBomb, Projectile)
 public:
  static constexpr float kBurnInterval = 1;  // game seconds between the fire's hits
  static constexpr float kBurnSeconds = 5;   // from landing back to the pool

  Ref<GameObject> fxFire;        // the fire effect (authored)
  Ref<Collider> colCheckExplode;  // meets the ground (authored; the first collider on its object otherwise)
  Ref<Collider> colDamage;       // the burning area, tagged "Attack" (authored)
  Ref<GameObject> model;         // the visible can (authored)

  static void describe(FieldTable<FuelBomb>& f) {
    f.field("fxFire", &FuelBomb::fxFire)
        .field("colCheckExplode", &FuelBomb::colCheckExplode)
        .field("colDamage", &FuelBomb::colDamage)
        .field("model", &FuelBomb::model);
  }

  // The fire's strike: its hit, and the burning area switched on.
  void Attack() override;
  void StopAttack() override;
  std::vector<IDamageable*>& Targets() override { return targets_; }
  // Lands: stops where it is and burns.
  void Explode() override;
  void PlaySound(GameplaySound type) override;
  AudioSource* Source() override { return source.get(); }
  void StopSound() override;
  bool burning() const { return burning_; }

  void awake() override;
  void start() override;
  void onEnable() override;
  TriggerInterest triggerInterest() const override;  // the ground sets it burning
  void onTriggerEnter(Collider& other) override;

 private:
  Ref<Rigidbody> rb;
  Ref<AudioSource> source;
  bool burning_ = false;               // landed in this flight
  std::vector<IDamageable*> targets_;  // not used: the burning area finds its bodies
};

}  // namespace lh
