#pragma once
// UnitBooster: the free-unit booster: it puts a player unit next to the turret, two units
// behind it along the lane, facing up the lane. The kind is drawn once each time the kit is
// prepared, so every unit booster spent in one level places the same kind.

#include "engine/core/TypeInfo.h"
#include "game/combat/Kit.h"
#include "game/foundation/UnitType.h"

namespace lh {

class UnitBooster : public Kit {
  LH_COMPONENT(UnitBooster, Kit)
 public:
  static constexpr float kBehindTurret = 2;  // units from the turret, against the level direction

  UnitType curUnit = UnitType::Count;  // the kind it will place; Count when none
  Ref<GameObject> model;               // shown on the shop's preview stage (authored)

  static void describe(FieldTable<UnitBooster>& f) { f.field("model", &UnitBooster::model); }

  void Init() override;
  void ActiveKit() override;
  void Preview() override;
};

}  // namespace lh
