/*
 * Runs a sword attack around one shared slash count. IsAttackable stores the target, tests the
 * reach and clears the count when the target is out of it; Attack raises the count, rolls the hit
 * and renews the blade's contacts; StopAttack drops the hit and disables the blade. The count also
 * decides which slashes start and end the ground shock.
 */
#include "game/combat/DeathVaderSlash.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/combat/AttackLookup.h"
#include "game/units/IDamageable.h"

namespace lh {

LH_DEFINE_COMPONENT(DeathVaderSlash)

void DeathVaderSlash::start() { source = Component::gameObject().getComponent<AudioSource>(); }

void DeathVaderSlash::onEnable() {
  if (Collider* c = col.get()) c->setEnabled(true);
  SetTrail(false);
}

IDamageable* DeathVaderSlash::Target() const { return dynamic_cast<IDamageable*>(target_.get()); }

void DeathVaderSlash::SetTrail(bool on) {
  if (GameObject* t = fx.get()) t->setActive(on);
}

bool DeathVaderSlash::IsAttackable(IDamageable* target) {
  target_ = Ref<Component>(target ? dynamic_cast<Component*>(target) : nullptr);
  const Collider* reach = thisCol.get();
  const Collider* body = target ? target->GetCol() : nullptr;
  // A body whose collider is disabled counts as out of reach, even if the boxes overlap.
  const bool inReach = reach && body && body->isActiveAndEnabled() && reach->bounds().intersects(body->bounds());
  SetTrail(inReach);
  if (!inReach) {
    slashCount_ = 0;
    // Leaving reach ends a running shock at once, without waiting for StopAttack.
    if (GroundCrushed* shock = groundCrushed.get()) shock->StopAttack();
  }
  return inReach;
}

void DeathVaderSlash::Attack() {
  ++slashCount_;
  CreateHitInfo(0);
  if (Collider* c = col.get()) {
    c->setEnabled(false);  // a new contact for the body already under the blade
    c->setEnabled(true);
  }
  PlaySound(soundType);
  // The count was raised above, so slashes 3, 6 and 9 shock while 1, 2, 4 and 5 do not.
  if (slashCount_ % kSlashesPerShock == 0)
    if (GroundCrushed* shock = groundCrushed.get()) shock->Attack();
}

void DeathVaderSlash::StopAttack() {
  AttackBase::StopAttack();
  if (Collider* c = col.get()) c->setEnabled(false);
  // The count has not moved since Attack, so the slash that started the shock also ends it. A
  // count of 0, after the target left reach, passes this test too.
  if (slashCount_ % kSlashesPerShock == 0)
    if (GroundCrushed* shock = groundCrushed.get()) shock->StopAttack();
}

void DeathVaderSlash::PlaySound(GameplaySound type) {
  if (AudioManager* audio = AttackLookup::Audio(world())) audio->PlaySound(*this, type);
}

void DeathVaderSlash::StopSound() {
  if (AudioSource* s = source.get()) s->stop();
}

}  // namespace lh
