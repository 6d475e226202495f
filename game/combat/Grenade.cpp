/*
 * Carries a pooled grenade from launch to blast: onEnable clears the last blast, PreCast stores
 * the target, and the first matching contact calls Explode. That arms a single hit, opens the
 * explosion volume and books two timers, a short one ending the hit and a longer one returning the
 * grenade. isExploded keeps further contacts from setting it off again.
 */
#include "game/combat/Grenade.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tags.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/combat/AttackLookup.h"
#include "game/combat/FxController.h"
#include "game/foundation/Constant.h"
#include "game/units/IDamageable.h"

namespace lh {

LH_DEFINE_COMPONENT(Grenade)

void Grenade::start() { source = Component::gameObject().getComponent<AudioSource>(); }

void Grenade::onEnable() {
  if (GameObject* m = model.get()) m->setActive(true);
  SetHitInfo(std::nullopt);
  if (GameObject* v = checkRangeExplode.get()) v->setActive(false);
  isExploded = false;
}

IDamageable* Grenade::targetExplode() const { return dynamic_cast<IDamageable*>(targetExplode_.get()); }

void Grenade::PreCast(IDamageable* target, std::shared_ptr<AttackData> atk, int layer, float speed) {
  Projectile::PreCast(target, std::move(atk), layer, speed);
  // Kept as a handle, so targetExplode() gives null once the body is destroyed.
  targetExplode_ = Ref<Component>(target ? dynamic_cast<Component*>(target) : nullptr);
}


TriggerInterest Grenade::triggerInterest() const {
  static const TriggerInterest interest{tagMask({Constant::TAKE_DAMAGE_TAG, Constant::GROUND_TAG}), 1u << Constant::DEFAULT_LAYER};
  return interest;
}

void Grenade::onTriggerEnter(Collider& other) {
  if (isExploded) return;
  const GameObject& o = other.gameObject();
  // The side is judged from the grenade's own layer; ground and default-layer objects set it off
  // whatever the side.
  const bool enemyBody = o.layer() == Constant::OpositeLayer(Component::gameObject().layer()) &&
                         o.compareTag(Constant::TAKE_DAMAGE_TAG);
  if (enemyBody || o.compareTag(Constant::GROUND_TAG) || o.layer() == Constant::DEFAULT_LAYER) Explode();
}

void Grenade::Explode() {
  // Has to precede opening the volume, whose contacts need a live hit.
  Attack();
  ActiveFx();
  PlaySound(sound);
  if (GameObject* v = checkRangeExplode.get()) v->setActive(true);  // a new contact for every body inside
  if (GameObject* m = model.get()) m->setActive(false);
  Dispel(kDispelSeconds);
  isExploded = true;
  // Five frames are estimated from the current one: at 0.02 seconds a frame the hit ends after
  // 0.1, well before the 2-second return.
  invoke([this] { StopAttack(); }, time().deltaTime * kLiveFrames);
}

void Grenade::ActiveFx() {
  fxScale_ = static_cast<float>(explodingScale);
  PlayExplosionFx();
}

void Grenade::PlayExplosionFx() {
  FxController* fx = FxController::Instance();
  // The effect is optional: with no controller the blast still hits.
  if (!fx) return;
  if (GameObject* burst = fx->PlayFx(fxExplode, Component::transform().position(), lifeFxTime))
    burst->transform().setLocalScale(glm::vec3(fxScale_));
}

void Grenade::PlaySound(GameplaySound type) {
  if (AudioManager* audio = AttackLookup::Audio(world())) audio->PlaySound(*this, type);
}

void Grenade::StopSound() {
  if (AudioSource* s = source.get()) s->stop();
}

}  // namespace lh
