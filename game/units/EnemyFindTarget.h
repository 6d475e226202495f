#pragma once
// EnemyFindTarget: an enemy's eyes: a trigger volume that remembers the player bodies inside
// it, in the order they came (a body that comes after one left takes the place the last
// leaver freed). Bodies that die or go back to the pool while inside are forgotten by a
// pruning pass once a second, so enemies never search the battlefield.

#include "engine/core/TypeInfo.h"
#include "game/units/IDetectTarget.h"

#include <vector>

namespace lh {

class Collider;

class EnemyFindTarget : public Component, public IDetectTarget {
  LH_COMPONENT(EnemyFindTarget, Component)
 public:
  static constexpr float kPruneSeconds = 1;  // game seconds between pruning passes

  static void describe(FieldTable<EnemyFindTarget>&) {}

  // The unit of the first remembered body, or nullptr.
  Unit* FindTarget() override;
  size_t count() const { return pairs.size() - freeSlots_.size(); }

  void awake() override;
  void prepare() override;
  void onEnable() override;
  void onDisable() override;
  TriggerInterest triggerInterest() const override;  // the bodies it sees
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

 private:
  struct Pair {
    Ref<Collider> body;
    Ref<Unit> unit;
    bool used = false;
  };
  static bool IsPlayerBody(const Collider& c);
  int Find(const Collider& c) const;
  void RemoveAt(size_t slot);
  void Prune();
  Routine CheckTarget();

  Ref<Collider> thisCol;      // its own trigger volume
  RoutineHandle checkTarget;  // the pruning routine
  // Remembered bodies by slot; a freed slot is reused before the list grows, last freed first.
  // Room for a crowd's worth is made before the battle, so that a sighting allocates nothing.
  static constexpr size_t kBodiesInSight = 32;
  std::vector<Pair> pairs;
  std::vector<size_t> freeSlots_;
};

}  // namespace lh
