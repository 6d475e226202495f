/*
 * Keeps a slot list of player bodies, filled and emptied by the trigger callbacks and swept by a
 * routine that runs while the component is enabled. A slot is either marked used or listed in
 * freeSlots_, and count() relies on the two agreeing. FindTarget only reads the list, so its
 * answer can be as old as the last sweep.
 */
#include "game/units/EnemyFindTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tags.h"
#include "engine/physics/Collider.h"
#include "game/foundation/Constant.h"
#include "game/units/Unit.h"

namespace lh {

LH_DEFINE_COMPONENT(EnemyFindTarget)

void EnemyFindTarget::awake() {
  thisCol = gameObject().getComponent<Collider>();
  prepare();
}

void EnemyFindTarget::prepare() {
  pairs.reserve(kBodiesInSight);
  freeSlots_.reserve(kBodiesInSight);
}

void EnemyFindTarget::onEnable() {
  // Clearing keeps the vectors' capacity, so the room reserved on waking serves every later life.
  pairs.clear();
  freeSlots_.clear();
  checkTarget = startRoutine(CheckTarget());
}

void EnemyFindTarget::onDisable() { stopRoutine(checkTarget); }

bool EnemyFindTarget::IsPlayerBody(const Collider& c) {
  return c.gameObject().compareTag(Constant::TAKE_DAMAGE_TAG) && c.gameObject().layer() == Constant::PLAYER_LAYER;
}

// Compares ids, so no remembered handle has to be resolved to a live collider.
int EnemyFindTarget::Find(const Collider& c) const {
  for (size_t i = 0; i < pairs.size(); ++i)
    if (pairs[i].used && pairs[i].body.id() == c.id()) return static_cast<int>(i);
  return -1;
}


TriggerInterest EnemyFindTarget::triggerInterest() const {
  static const TriggerInterest interest{tagMask({Constant::TAKE_DAMAGE_TAG}), 0};
  return interest;
}

void EnemyFindTarget::onTriggerEnter(Collider& other) {
  // A body already remembered is ignored; a second slot for it would survive its exit, which frees
  // just one.
  if (!IsPlayerBody(other) || Find(other) >= 0) return;
  Unit* unit = other.gameObject().getComponentInParent<Unit>();
  if (!unit) return;  // a body with no unit above it is nobody to fight
  Pair entry{Ref<Collider>(&other), Ref<Unit>(unit), true};
  if (!freeSlots_.empty()) {
    pairs[freeSlots_.back()] = entry;
    freeSlots_.pop_back();
  } else {
    pairs.push_back(entry);
    // Every slot can come free at once.
    freeSlots_.reserve(pairs.capacity());
  }
}

void EnemyFindTarget::onTriggerExit(Collider& other) {
  if (!IsPlayerBody(other)) return;
  if (int slot = Find(other); slot >= 0) RemoveAt(static_cast<size_t>(slot));
}

void EnemyFindTarget::RemoveAt(size_t slot) {
  // The slot is emptied in place, so the others keep their indices and their order.
  pairs[slot] = Pair{};
  freeSlots_.push_back(slot);
}

Unit* EnemyFindTarget::FindTarget() {
  for (size_t i = 0; i < pairs.size(); ++i)
    if (pairs[i].used) return pairs[i].unit.get();
  return nullptr;
}

void EnemyFindTarget::Prune() {
  Collider* own = thisCol.get();
  // Going backwards lists the lowest freed slot last, and the last is reused first: when slots 0
  // and 2 are freed, the next body takes 0.
  for (size_t i = pairs.size(); i-- > 0;) {
    if (!pairs[i].used) continue;
    Unit* unit = pairs[i].unit.get();
    Collider* body = pairs[i].body.get();
    const bool gone = !unit || !unit->Component::gameObject().activeInHierarchy() || !body;
    // Without an own collider the overlap test is skipped and only vanished bodies are dropped.
    if (gone || (own && !body->bounds().intersects(own->bounds()))) RemoveAt(i);
  }
}

Routine EnemyFindTarget::CheckTarget() {
  for (;;) {
    co_await Seconds(kPruneSeconds);
    Prune();
  }
}

}  // namespace lh
