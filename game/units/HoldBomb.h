#pragma once
// HoldBomb: an enemy that carries a bomb to the player's units. It marches like every enemy;
// its bomb goes off when it touches a player body and from then on counts as in reach, so the
// carrier enters Attack right after its blast, and it dies five frames' worth of game time
// later (the unit manager then takes it off the field).

#include "game/units/Enemy.h"

namespace lh {

class HoldBomb : public Enemy {
  LH_COMPONENT(HoldBomb, Enemy)
 public:
  static constexpr float kDeathFrames = 5;  // frame times from the blast to the carrier's death

  static void describe(FieldTable<HoldBomb>&) {}

  void OnEnterState(EnemyState state) override;
};

}  // namespace lh
