#pragma once
// ProjectileWeapon: a gun or cannon: at each strike, after a short random delay so that a row
// of gunmen does not fire in one beat, every muzzle launches one shot along the line from the
// weapon to its target. The shots deliver the hits; the weapon only aims and fires.

#include "engine/core/TypeInfo.h"
#include "game/combat/AttackBase.h"
#include "game/combat/AttackRoles.h"
#include "game/combat/AudioManager.h"
#include "game/data/SoundTypes.h"

#include <string>
#include <vector>

namespace lh {

class IAttackableStrategy;

class ProjectileWeapon : public AttackBase,
                         public virtual ISingleTarget,
                         public IProjectileGenerator,
                         public IAudioEmitter<GameplaySound> {
  LH_COMPONENT(ProjectileWeapon, AttackBase)
 public:
  static constexpr float kMaxFireDelay = 0.2f;  // game seconds, upper end of the random delay
  static constexpr float kShotLife = 5;         // game seconds before a shot that hit nothing returns
  static constexpr float kMuzzleFlashLife = 1;  // game seconds a muzzle flash stays

  GameplaySound sound = GameplaySound::None;  // played at each volley
  bool playFx = false;                        // show a muzzle flash at each muzzle
  std::string fx;                             // muzzle-flash effect template
  std::string bullet;                         // shot template, by name
  Ref<GameObject> bulletTemplate;             // or the template itself (code); wins over the name
  float speedBullet = 30;                     // units per second
  // The muzzles, in order; the tank and the machine gun replace them with their own.
  std::vector<Ref<GameObject>> shootPoints;

  static void describe(FieldTable<ProjectileWeapon>& f) {
    f.field("sound", &ProjectileWeapon::sound)
        .field("playFx", &ProjectileWeapon::playFx)
        .field("fx", &ProjectileWeapon::fx)
        .field("bullet", &ProjectileWeapon::bullet)
        .field("speedBullet", &ProjectileWeapon::speedBullet)
        .field("shootPoints", &ProjectileWeapon::shootPoints);
  }

  // Asks the unit's range checker; a target in reach becomes the weapon's target.
  bool IsAttackable(IDamageable* target) override;
  // Fires after 0 to kMaxFireDelay seconds.
  void Attack() override;
  // One shot per muzzle at the target; nothing without one.
  void GenerateProjectile() override;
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
