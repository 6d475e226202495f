/*
 * Runs one flight of a pooled projectile: onEnable restores the flying state, and the first ground
 * contact calls Explode, which freezes the body, swaps the can for the fire, arms the hit and
 * books the return to the pool. burning_ marks the landed half of the cycle.
 */
#include "game/combat/FuelBomb.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tags.h"
#include "game/combat/AttackLookup.h"
#include "game/foundation/Constant.h"

namespace lh {

LH_DEFINE_COMPONENT(FuelBomb)

void FuelBomb::awake() {
  rb = Component::gameObject().getComponent<Rigidbody>();
  if (!colCheckExplode) colCheckExplode = Component::gameObject().getComponent<Collider>();
}

void FuelBomb::start() { source = Component::gameObject().getComponent<AudioSource>(); }

void FuelBomb::onEnable() {
  burning_ = false;
  // Clears the hit of an earlier flight, so none is live before the landing.
  SetHitInfo(std::nullopt);
  if (GameObject* m = model.get()) m->setActive(true);
  if (Collider* c = colCheckExplode.get()) c->setEnabled(true);
  if (Collider* c = colDamage.get()) c->setEnabled(false);
  if (GameObject* f = fxFire.get()) f->setActive(false);
  if (Rigidbody* body = rb.get()) body->isKinematic = false;
}


TriggerInterest FuelBomb::triggerInterest() const {
  static const TriggerInterest interest{tagMask({Constant::GROUND_TAG}), 0};
  return interest;
}

void FuelBomb::onTriggerEnter(Collider& other) {
  // Further ground contacts while burning must not restart the fire or its timer.
  if (burning_ || !other.gameObject().compareTag(Constant::GROUND_TAG)) return;
  Explode();
}

void FuelBomb::Explode() {
  burning_ = true;
  if (GameObject* m = model.get()) m->setActive(false);
  if (Collider* c = colCheckExplode.get()) c->setEnabled(false);
  if (Rigidbody* body = rb.get()) {
    body->setVelocity(glm::vec3(0));
    body->isKinematic = true;
  }
  if (GameObject* f = fxFire.get()) f->setActive(true);
  Attack();
  PlaySound(GameplaySound::FuelBomb);
  Dispel(kBurnSeconds);
}

void FuelBomb::Attack() {
  // Set before the area is switched on, so the first contacts find a hit. With 1 second between
  // hits and 5 of burning, a body that stays inside is struck at about 0, 1, 2, 3 and 4 seconds.
  CreateHitInfo(kBurnInterval);
  if (Collider* c = colDamage.get()) c->setEnabled(true);
}

void FuelBomb::StopAttack() {
  Projectile::StopAttack();
  if (Collider* c = colDamage.get()) c->setEnabled(false);
  StopSound();
}

void FuelBomb::PlaySound(GameplaySound type) {
  if (AudioManager* audio = AttackLookup::Audio(world())) audio->PlaySound(*this, type);
}

void FuelBomb::StopSound() {
  if (AudioSource* s = source.get()) s->stop();
}

}  // namespace lh
