#pragma once
// Grenade: a thrown or dropped explosive. It goes off on the first thing that stops it (a body
// of the other side, the ground, anything on the default layer): its explosion volume shows
// for a few frames, so every body of the other side inside it takes one hit, and it goes back
// to the pool shortly after. The nuke's bomb is one too, at a larger scale.

#include "engine/core/TypeInfo.h"
#include "game/combat/Projectile.h"
#include "game/data/SoundTypes.h"
#include "game/units/AttackRoles.h"
#include "game/units/AudioManager.h"

#include <string>
#include <vector>

namespace lh {

class Grenade : public Projectile,
                public virtual IMultipleTarget,
                public IExplodable,
                public IPlayFxable,
                public IAudioEmitter<GameplaySound> {
  LH_COMPONENT(Grenade, Projectile)
 public:
  static constexpr float kDispelSeconds = 2;    // game seconds from the blast back to the pool
  static constexpr int kLiveFrames = 5;         // frames the blast's hit stays live

  float lifeFxTime = 1;                         // seconds the explosion effect plays
  Ref<GameObject> checkRangeExplode;            // the explosion volume: a trigger tagged "Attack" (authored)
  std::string fxExplode = "Fx_Explosion";       // effect template played at the blast
  Ref<GameObject> model;                        // the visible grenade (authored)
  int explodingScale = 1;                       // scale of the explosion effect
  GameplaySound sound = GameplaySound::GrenadeBoom;  // played at the blast

  static void describe(FieldTable<Grenade>& f) {
    f.field("lifeFxTime", &Grenade::lifeFxTime)
        .field("checkRangeExplode", &Grenade::checkRangeExplode)
        .field("fxExplode", &Grenade::fxExplode).names("template")
        .field("model", &Grenade::model)
        .field("explodingScale", &Grenade::explodingScale)
        .field("sound", &Grenade::sound);
  }

  void PreCast(IDamageable* target, std::shared_ptr<AttackData> atk, int layer, float speed) override;
  // One critical roll; the blast's hit is live from here.
  void Attack() override { CreateHitInfo(0); }
  CollisionType GetCollisionType() const override { return CollisionType::OneShot; }
  std::vector<IDamageable*>& Targets() override { return targets_; }
  void Explode() override;
  void ActiveFx() override;
  void StopFx() override {}
  // The explosion effect's size for the blasts to come.
  void SetScaleVFX(float scale) { fxScale_ = scale; }
  void PlaySound(GameplaySound type) override;
  AudioSource* Source() override { return source.get(); }
  void StopSound() override;
  bool exploded() const { return isExploded; }
  IDamageable* targetExplode() const;

  void start() override;
  void onEnable() override;
  TriggerInterest triggerInterest() const override;  // bodies, the ground and anything on the default layer set it off
  void onTriggerEnter(Collider& other) override;

 protected:
  // The effect at the grenade's place for lifeFxTime seconds, at fxScale_.
  void PlayExplosionFx();

  float fxScale_ = 1;  // set by SetScaleVFX

 private:
  Ref<Component> targetExplode_;    // the body it was launched at (an IDamageable)
  bool isExploded = false;
  std::vector<IDamageable*> targets_;  // not used: the volume finds its bodies
  Ref<AudioSource> source;
};

}  // namespace lh
