#pragma once
// Character: a player unit that walks and fights on its own (heroes, gunmen, tanks): it
// finds a target, walks to it on the navigation mesh and attacks it. Each kind supplies its
// behaviour step and its way of finding targets.

#include "game/units/Unit.h"

namespace lh {

class Character : public Unit {
  LH_COMPONENT(Character, Unit)
 public:
  // Avoidance priority of the unit's navigation agent: lower = more important (an agent does
  // not yield to less important ones). -1 until the unit manager hands one out.
  int priority = -1;

  static void describe(FieldTable<Character>&) {}

  // TODO(nav): hand the priority to the navigation agent once agents exist.
  virtual void SetPriority(int value) { priority = value; }
  // The battle is won: the character plays its victory.
  virtual void Victory() {}
  virtual void OnChangeTarget() {}
  virtual void Behaviour() = 0;
  virtual void FindTarget() = 0;
};

}  // namespace lh
