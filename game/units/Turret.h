#pragma once
// Turret: the player's base on each level. The level places one copy per battle; when it
// falls the level is lost.

#include "game/units/Unit.h"

namespace lh {

class Turret : public Unit {
  LH_COMPONENT(Turret, Unit)
 public:
  static void describe(FieldTable<Turret>&) {}

  void Preview() override {}
  void OnTakedDamage() override {}
  void OnEffectEnd() override {}
};

}  // namespace lh
