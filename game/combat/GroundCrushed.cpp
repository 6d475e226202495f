/*
 * Delivers a shock by setting a hit and restarting the area's collider, which is off from enabling
 * until the first Attack and again after StopAttack. Statistics come from the unit, fetched in
 * start or by an earlier Attack.
 */
#include "game/combat/GroundCrushed.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/combat/AttackLookup.h"

namespace lh {

LH_DEFINE_COMPONENT(GroundCrushed)

void GroundCrushed::awake() {
  if (!col) col = Component::gameObject().getComponent<Collider>();
}

void GroundCrushed::start() {
  source = Component::gameObject().getComponent<AudioSource>();
  // Replaced only when the lookup finds statistics, so a failed one keeps those already held.
  if (auto stats = AttackLookup::UnitStatsOf(*this)) AtkData = std::move(stats);
}

void GroundCrushed::onEnable() {
  if (Collider* c = col.get()) c->setEnabled(false);
  StopFx();
}

void GroundCrushed::Attack() {
  if (!AtkData) AtkData = AttackLookup::UnitStatsOf(*this);  // struck before its first frame
  CreateHitInfo(0);
  if (Collider* c = col.get()) {
    // Off and on again makes a body still inside from the last shock a new contact; left on, the
    // area would not strike it afresh.
    c->setEnabled(false);
    c->setEnabled(true);
  }
  ActiveFx();
}

void GroundCrushed::StopAttack() {
  AttackBase::StopAttack();
  if (Collider* c = col.get()) c->setEnabled(false);
  StopFx();
}

void GroundCrushed::ActiveFx() {
  if (GameObject* f = fx.get()) f->setActive(true);
}

void GroundCrushed::StopFx() {
  if (GameObject* f = fx.get()) f->setActive(false);
}

void GroundCrushed::PlaySound(GameplaySound type) {
  if (AudioManager* audio = AttackLookup::Audio(world())) audio->PlaySound(*this, type);
}

void GroundCrushed::StopSound() {
  if (AudioSource* s = source.get()) s->stop();
}

}  // namespace lh
