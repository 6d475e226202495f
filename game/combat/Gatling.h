#pragma once
// Gatling: a rapid-fire gun that does not aim: each strike sends one shot from its muzzle along
// its barrel (from the barrel's back marker to its front marker), wherever the unit faces.

#include "engine/core/TypeInfo.h"
#include "game/combat/AttackBase.h"
#include "game/data/SoundTypes.h"
#include "game/units/AttackRoles.h"
#include "game/units/AudioManager.h"

#include <string>

namespace lh {

class IAttackableStrategy;

class Gatling : public AttackBase, public IProjectileGenerator, public IAudioEmitter<GameplaySound> {
  LH_COMPONENT(Gatling, AttackBase)
 public:
  static constexpr float kShotLife = 2;  // game seconds before a shot that hit nothing returns

  Ref<GameObject> startDir;        // the barrel's back marker (authored)
  Ref<GameObject> endDir;          // the barrel's front marker (authored)
  Ref<GameObject> shootPoint;      // the muzzle (authored)
  std::string bullet;              // shot template, by name
  Ref<GameObject> bulletTemplate;  // or the template itself (code); wins over the name
  float speedBullet = 30;          // units per second
  GameplaySound sound = GameplaySound::AkShoot;  // kept for content; every shot plays AkShoot

  static void describe(FieldTable<Gatling>& f) {
    f.field("startDir", &Gatling::startDir)
        .field("endDir", &Gatling::endDir)
        .field("shootPoint", &Gatling::shootPoint)
        .field("bullet", &Gatling::bullet).names("template")
        .field("speedBullet", &Gatling::speedBullet)
        .field("sound", &Gatling::sound);
  }

  // The unit's range checker's answer; no target is kept.
  bool IsAttackable(IDamageable* target) override;
  void Attack() override { GenerateProjectile(); }
  void GenerateProjectile() override;
  // Along the barrel; zero when the markers are missing.
  glm::vec3 firingDirection() const;
  void PlaySound(GameplaySound type) override;
  AudioSource* Source() override { return source.get(); }
  void StopSound() override;

  void start() override;

 private:
  Ref<IAttackableStrategy> attackableChecker;
  Ref<AudioSource> source;
};

}  // namespace lh
