#pragma once
// Turret: the player's base on each level. The level places one copy per battle; when it
// falls the level is lost. It has no behaviour of its own, so it reads its health every frame
// while placed: its fall is told on the frame of the blow that brings it down.

#include "game/units/Unit.h"

namespace lh {

class Turret : public Unit {
  LH_COMPONENT(Turret, Unit)
 public:
  static void describe(FieldTable<Turret>&) {}

  void Preview() override {}
  void OnTakedDamage() override {}
  void OnEffectEnd() override {}

  void update() override {
    if (ready) currentHealth();
  }
};

}  // namespace lh
