#pragma once
// ProjectileWeapon: a gun or cannon: at each strike, after a short random delay so that a row
// of gunmen does not fire in one beat, every muzzle launches one shot along the line from the
// weapon to its target. The shots deliver the hits; the weapon only aims and fires.

#include "engine/core/TypeInfo.h"
#include "game/combat/Launcher.h"

#include <string>
#include <vector>

namespace lh {

class ProjectileWeapon : public Launcher {
  LH_COMPONENT(ProjectileWeapon, Launcher)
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
        .field("fx", &ProjectileWeapon::fx).names("template")
        .field("bullet", &ProjectileWeapon::bullet).names("template")
        .field("speedBullet", &ProjectileWeapon::speedBullet)
        .field("shootPoints", &ProjectileWeapon::shootPoints);
  }

  // Fires after 0 to kMaxFireDelay seconds.
  void Attack() override;
  // One shot per muzzle at the target; nothing without one.
  void GenerateProjectile() override;
};

}  // namespace lh
