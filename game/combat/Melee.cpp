/*
 * Turns each strike into a fresh collider contact and a sound. IsAttackable() stores the aimed
 * body and asks the range checker; Attack() then rolls the hit and reopens the collider, and
 * StopAttack() closes it.
 */
#include "game/combat/Melee.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/units/IAttackableStrategy.h"
#include "game/units/IDamageable.h"
#include "game/units/Unit.h"

namespace lh {

LH_DEFINE_COMPONENT(Melee)

void Melee::awake() {
  if (!col) col = Component::gameObject().getComponent<Collider>();
  Unit* unit = Component::gameObject().getComponentInParent<Unit>();
  // The search starts at the unit, since the checker may sit on another branch than this object;
  // without a unit it starts here.
  GameObject& root = unit ? unit->Component::gameObject() : Component::gameObject();
  attackableChecker = root.getComponentInChildren<IAttackableStrategy>(true);
  source = Component::gameObject().getComponent<AudioSource>();
}

void Melee::onEnable() {
  if (Collider* c = col.get()) c->setEnabled(true);
}

IDamageable* Melee::Target() const { return dynamic_cast<IDamageable*>(target_.get()); }

bool Melee::IsAttackable(IDamageable* target) {
  // Stored before the check, so Target() changes even when the answer is no; a null target clears
  // it.
  target_ = Ref<Component>(target ? dynamic_cast<Component*>(target) : nullptr);
  IAttackableStrategy* checker = attackableChecker.get();
  return checker && checker->IsAttackable(target);
}

void Melee::Attack() {
  // The hit is prepared before the collider is toggled, so new contacts meet this strike's
  // numbers.
  CreateHitInfo(0);
  if (Collider* c = col.get()) {
    // Off and on again within the frame is a new contact for whatever it already touches.
    c->setEnabled(false);
    c->setEnabled(true);
  }
  PlaySound(soundType);
}

void Melee::StopAttack() {
  AttackBase::StopAttack();
  if (Collider* c = col.get()) c->setEnabled(false);
}

AudioSource* Melee::Source() { return source.get(); }

void Melee::PlaySound(GameplaySound type) {
  // Looked up quietly: a battle without sound (a test, a tool) simply plays nothing.
  if (AudioManager* audio = world().findObjectOfType<AudioManager>()) audio->PlaySound(*this, type);
}

void Melee::StopSound() {
  if (AudioSource* s = source.get()) s->stop();
}

}  // namespace lh
