/*
 * Keeps two matching lists of bodies, fed by trigger contacts and thinned by a coroutine, and
 * answers range questions from them. Enabling resets the lists and puts the flame out. Attack and
 * StopAttack switch flame and sound without touching the lists, so reach is still known while
 * nothing burns.
 */
#include "game/combat/Fire.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tags.h"
#include "game/combat/AttackLookup.h"
#include "game/foundation/Constant.h"
#include "game/units/IDamageable.h"

#include <algorithm>

namespace lh {

LH_DEFINE_COMPONENT(Fire)

void Fire::start() {
  source = Component::gameObject().getComponent<AudioSource>();
}

void Fire::onEnable() {
  if (!thisCol) thisCol = Component::gameObject().getComponent<Collider>();
  listed_.clear();
  targets_.clear();
  if (GameObject* f = fxFire.get()) f->setActive(false);
  // A loop left from an earlier enable is stopped first, so two never prune side by side.
  stopRoutine(coroChecker);
  coroChecker = startRoutine(CoroChecker());
}

void Fire::onDisable() { StopSound(); }

bool Fire::IsAttackable(IDamageable*) { return !targets_.empty(); }


TriggerInterest Fire::triggerInterest() const {
  // Shared by all instances, so it filters by tag alone; the side depends on each one's team and
  // is checked in onTriggerEnter.
  static const TriggerInterest interest{tagMask({Constant::TAKE_DAMAGE_TAG}), 0};
  return interest;
}

void Fire::onTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  if (o.layer() != Constant::OPPOSITE_LAYER(team) || !o.compareTag(Constant::TAKE_DAMAGE_TAG)) return;
  IDamageable* body = o.getComponent<IDamageable>();
  // An object with several colliders, or one that returns before a pruning pass, is listed once.
  if (!body || std::find(targets_.begin(), targets_.end(), body) != targets_.end()) return;
  listed_.emplace_back(dynamic_cast<Component*>(body));
  targets_.push_back(body);
}

void Fire::Prune() {
  const Collider* own = thisCol.get();
  std::erase_if(listed_, [own](const Ref<Component>& ref) {
    auto* body = dynamic_cast<IDamageable*>(ref.get());
    if (!body || !body->gameObject().activeInHierarchy()) return true;
    const Collider* c = body->GetCol();
    // Compares bounds, not exact shapes, so a body just outside the volume may stay listed.
    // Without a collider of its own the flame thrower skips this test.
    return own && (!c || !c->bounds().intersects(own->bounds()));
  });
  // Rebuilt from the surviving handles, so pointers to dropped bodies go too.
  targets_.clear();
  for (const Ref<Component>& ref : listed_) targets_.push_back(dynamic_cast<IDamageable*>(ref.get()));
}

Routine Fire::CoroChecker() {
  for (;;) {
    Prune();
    co_await Seconds(kPruneSeconds);
  }
}

void Fire::Attack() {
  // The hit first: lighting the flame is a new contact for every body in it. A speed of 0
  // gives the longest interval the body parts allow.
  CreateHitInfo(AtkData ? 1 / AtkData->attackSpeed : 0);
  if (GameObject* f = fxFire.get()) f->setActive(true);
  PlaySound(GameplaySound::Fire);
}

void Fire::StopAttack() {
  AttackBase::StopAttack();
  if (GameObject* f = fxFire.get()) f->setActive(false);
  StopSound();
}

void Fire::PlaySound(GameplaySound type) {
  if (AudioManager* audio = AttackLookup::Audio(world())) audio->PlaySound(*this, type);
}

void Fire::StopSound() {
  if (AudioSource* s = source.get()) s->stop();
}

}  // namespace lh
