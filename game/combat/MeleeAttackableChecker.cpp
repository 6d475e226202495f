/*
 * Answers range questions from a list instead of a query. Trigger contacts add and remove bodies,
 * and a routine started with each enable removes those that left no exit event behind.
 */
#include "game/combat/MeleeAttackableChecker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tags.h"
#include "game/foundation/Constant.h"

#include <algorithm>

namespace lh {

LH_DEFINE_COMPONENT(MeleeAttackableChecker)

void MeleeAttackableChecker::awake() {
  thisCol = gameObject().getComponent<Collider>();
  prepare();
}

void MeleeAttackableChecker::prepare() { takeDamageCol.reserve(kBodiesInside); }

void MeleeAttackableChecker::onEnable() {
  // Entries from an earlier life would make IsAttackable() answer yes with nobody near.
  takeDamageCol.clear();
  coroChecker = startRoutine(CoroChecker());
}

bool MeleeAttackableChecker::IsAttackable(IDamageable*) { return !takeDamageCol.empty(); }


TriggerInterest MeleeAttackableChecker::triggerInterest() const {
  static const TriggerInterest interest{tagMask({Constant::TAKE_DAMAGE_TAG}), 0};
  return interest;
}

void MeleeAttackableChecker::onTriggerEnter(Collider& other) {
  if (other.gameObject().layer() != Constant::OPPOSITE_LAYER(team)) return;
  if (!other.gameObject().compareTag(Constant::TAKE_DAMAGE_TAG)) return;
  Ref<Collider> ref(&other);
  // One entry per collider keeps count() true when an enter is reported again.
  if (std::find(takeDamageCol.begin(), takeDamageCol.end(), ref) == takeDamageCol.end()) takeDamageCol.push_back(ref);
}

void MeleeAttackableChecker::onTriggerExit(Collider& other) {
  std::erase(takeDamageCol, Ref<Collider>(&other));
}

void MeleeAttackableChecker::Prune() {
  Collider* own = thisCol.get();
  std::erase_if(takeDamageCol, [own](const Ref<Collider>& ref) {
    Collider* c = ref.get();
    if (!c || !c->gameObject().activeInHierarchy()) return true;
    // Drops bodies whose bounds no longer meet the volume; without an own collider this test is
    // skipped and they stay.
    return own && !c->bounds().intersects(own->bounds());
  });
}

Routine MeleeAttackableChecker::CoroChecker() {
  for (;;) {
    Prune();
    co_await Seconds(kPruneSeconds);
  }
}

}  // namespace lh
