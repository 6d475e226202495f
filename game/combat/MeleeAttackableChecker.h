#pragma once
// MeleeAttackableChecker: the reach of a unit that fights up close: a trigger volume that
// lists the bodies of the other side inside it. Anyone inside means a blow would land, which
// ever body is asked about. Bodies that die or are pooled inside it drop out at the next
// pruning pass (one at once when enabled, then one a second), sparing a query every frame.

#include "engine/core/TypeInfo.h"
#include "engine/physics/Collider.h"
#include "game/foundation/Team.h"
#include "game/units/IAttackableStrategy.h"

#include <vector>

namespace lh {

class MeleeAttackableChecker : public Component, public IAttackableStrategy {
  LH_COMPONENT(MeleeAttackableChecker, Component)
 public:
  static constexpr float kPruneSeconds = 1;  // game seconds between pruning passes

  Team team = Team::PLAYER;  // the side of the unit it serves (authored)
  float attackRange = 0;     // kept for others to read; the reach is the volume's size

  static void describe(FieldTable<MeleeAttackableChecker>& f) {
    f.field("team", &MeleeAttackableChecker::team).field("attackRange", &MeleeAttackableChecker::attackRange);
  }

  bool IsAttackable(IDamageable* target) override;
  float AttackRange() const override { return attackRange; }
  void SetAttackRange(float range) override { attackRange = range; }
  size_t count() const { return takeDamageCol.size(); }

  void awake() override;
  // Room for a crowd inside the volume is made ahead, so that a contact allocates nothing.
  void prepare() override;
  void onEnable() override;
  TriggerInterest triggerInterest() const override;  // the bodies in reach
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

 private:
  void Prune();
  Routine CoroChecker();

  static constexpr size_t kBodiesInside = 32;  // expected at most (more may come)
  std::vector<Ref<Collider>> takeDamageCol;  // bodies of the other side inside the volume
  Ref<Collider> thisCol;
  RoutineHandle coroChecker;
};

}  // namespace lh
