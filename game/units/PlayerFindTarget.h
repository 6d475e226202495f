#pragma once
// PlayerFindTarget: a player unit's eyes: the unit manager's nearest enemy to it, measured in
// the ground plane (see UnitManager::FindNeareatUnit for the rule).

#include "engine/core/TypeInfo.h"
#include "game/units/IDetectTarget.h"

namespace lh {

class PlayerFindTarget : public Component, public IDetectTarget {
  LH_COMPONENT(PlayerFindTarget, Component)
 public:
  static void describe(FieldTable<PlayerFindTarget>&) {}

  Unit* FindTarget() override;
};

}  // namespace lh
