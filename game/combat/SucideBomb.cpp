/*
 * Turns the first enemy contact into a single explosion. A contact that passes the layer and tag
 * checks sets canExpolde and runs Explode, which creates the hit, shows the volume and plays the
 * effect. The flag stays set until onEnable clears it, so further contacts do nothing until then.
 */
#include "game/combat/SucideBomb.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tags.h"
#include "game/combat/AttackLookup.h"
#include "game/combat/FxController.h"
#include "game/foundation/Constant.h"

namespace lh {

LH_DEFINE_COMPONENT(SucideBomb)

void SucideBomb::awake() {
  if (!col) col = Component::gameObject().getComponent<Collider>();
}

void SucideBomb::start() { source = Component::gameObject().getComponent<AudioSource>(); }

void SucideBomb::onEnable() {
  if (Collider* c = col.get()) c->setEnabled(true);
  if (GameObject* v = rangeExplode.get()) v->setActive(false);
  canExpolde = false;
  // Drops the hit left from the previous life, so a reused bomb does not start with a live one.
  SetHitInfo(std::nullopt);
}


TriggerInterest SucideBomb::triggerInterest() const {
  static const TriggerInterest interest{tagMask({Constant::TAKE_DAMAGE_TAG}), 0};
  return interest;
}

void SucideBomb::onTriggerEnter(Collider& other) {
  if (canExpolde) return;
  const GameObject& o = other.gameObject();
  if (o.layer() != Constant::OpositeLayer(Component::gameObject().layer())) return;  // friends do not set it off
  if (!o.compareTag(Constant::TAKE_DAMAGE_TAG)) return;
  // Set before Explode, so a contact reported while the blast is being set up returns at the first
  // check.
  canExpolde = true;
  Explode();
}

void SucideBomb::Explode() {
  if (Collider* c = col.get()) c->setEnabled(false);
  Attack();  // the hit first: showing the volume is a new contact for every body in it
  if (GameObject* v = rangeExplode.get()) v->setActive(true);
  ActiveFx();
}

void SucideBomb::ActiveFx() {
  if (FxController* fx = FxController::Instance()) fx->PlayFx(fxExplode, Component::transform().position(), kFxSeconds);
}

void SucideBomb::PlaySound(GameplaySound type) {
  if (AudioManager* audio = AttackLookup::Audio(world())) audio->PlaySound(*this, type);
}

void SucideBomb::StopSound() {
  if (AudioSource* s = source.get()) s->stop();
}

}  // namespace lh
