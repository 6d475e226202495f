#pragma once
// Enemy: a unit of the enemy side that comes out of a portal and marches on the turret. When
// it dies the player gains its EnergyToGain.

#include "game/units/Unit.h"

namespace lh {

class Enemy : public Unit {
  LH_COMPONENT(Enemy, Unit)
 public:
  // Avoidance priority of the unit's navigation agent (lower = more important); -1 until the
  // unit manager hands one out.
  int priority = -1;

  static void describe(FieldTable<Enemy>&) {}

  // TODO(nav): hand the priority to the navigation agent once agents exist.
  virtual void SetPriority(int value) { priority = value; }
  // A new life, worth its record's energy when killed.
  bool SetupData() override;
  // The behaviour step of each frame; the kinds of enemies bring their own.
  virtual void Behaviour() {}

  void Preview() override {}
  void OnTakedDamage() override {}
  void OnEffectEnd() override {}
};

}  // namespace lh
