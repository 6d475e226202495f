#pragma once
// UnitRegistry: the template of every unit kind (its record's `prefab`, a content template)
// and the statistics written into those templates for the current level: enemies strengthened
// by the level's power, player kinds at the player's level of each kind. Copies on the
// battlefield are made from these templates through the object pool, and carry the record
// their template held when the copy was made. A persistent service.

#include "engine/core/TypeInfo.h"
#include "game/foundation/Singleton.h"
#include "game/foundation/UnitType.h"

#include <glm/vec3.hpp>

#include <map>
#include <string>

namespace lh {

class Unit;

class UnitRegistry : public TravellerSingleton<UnitRegistry> {
  LH_COMPONENT(UnitRegistry, Component)
 public:
  std::map<UnitType, Ref<Unit>> AllUnits;              // every kind, player and enemy
  std::map<UnitType, Ref<Unit>> EnemyUnits;            // enemy kinds
  std::map<UnitType, glm::vec3> UnitIgnoreSetLayers;   // local scale of each player kind's footprint, first seen
  std::map<UnitType, Ref<Unit>> PlayerUnits;           // player kinds

  static void describe(FieldTable<UnitRegistry>&) {}

  // Walks the enemy records in order: registers each kind's template (the first record of a
  // kind wins) and gives every record's template its statistics times `multiplerPower`.
  void InitEnemyUnitData(float multiplerPower);
  // Refills PlayerUnits and gives each player template the statistics of the player's level.
  void InitPlayerUnitData();
  // The unit booster's kinds need nothing beyond the player templates.
  void InitSupportUnit(UnitType /*id*/, int /*level*/) {}

  // The Unit on the content template `name`; nullptr (with an error) when there is none.
  Unit* TemplateOf(const std::string& name);
};

}  // namespace lh
