/*
 * Runs an area strike whose collider, sparks and sound start together in Attack() and end together
 * in StopAttack(). The collider is off until the first strike, and the interval given to
 * CreateHitInfo() makes the hits repeat while it is on.
 */
#include "game/combat/OnePunch.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/AttackLookup.h"
#include "game/units/IAttackableStrategy.h"

namespace lh {

LH_DEFINE_COMPONENT(OnePunch)

void OnePunch::awake() {
  if (!col) col = Component::gameObject().getComponent<Collider>();
}

void OnePunch::start() {
  source = Component::gameObject().getComponent<AudioSource>();
  if (!attackableChecker) attackableChecker = AttackLookup::RangeCheckerOf(*this);
}

void OnePunch::onEnable() {
  // A copy disabled in mid-strike would otherwise come back with its punch area live.
  if (Collider* c = col.get()) c->setEnabled(false);
  if (GameObject* s = fxSpark.get()) s->setActive(false);
}

bool OnePunch::IsAttackable(IDamageable* target) {
  // Looked up here too, because the question may come before start(); a failed lookup is tried
  // again at the next call, and meanwhile the answer is no.
  if (!attackableChecker) attackableChecker = AttackLookup::RangeCheckerOf(*this);
  IAttackableStrategy* checker = attackableChecker.get();
  return checker && checker->IsAttackable(target);
}

void OnePunch::Attack() {
  CreateHitInfo(kHitInterval);
  if (Collider* c = col.get()) {
    c->setEnabled(false);  // a new contact for every body already inside
    c->setEnabled(true);
  }
  ActiveFx();
  PlaySound(GameplaySound::SaitamaContinuousPunch);
}

void OnePunch::StopAttack() {
  AttackBase::StopAttack();
  if (Collider* c = col.get()) c->setEnabled(false);
  StopFx();
  StopSound();
}

void OnePunch::ActiveFx() {
  GameObject* s = fxSpark.get();
  if (!s) return;
  s->setActive(true);
  if (auto* particles = s->getComponentInChildren<ParticleSystem>()) particles->play();
}

void OnePunch::StopFx() {
  if (GameObject* s = fxSpark.get()) s->setActive(false);
}

void OnePunch::PlaySound(GameplaySound type) {
  if (AudioManager* audio = AttackLookup::Audio(world())) audio->PlaySound(*this, type);
}

void OnePunch::StopSound() {
  if (AudioSource* s = source.get()) s->stop();
}

}  // namespace lh
