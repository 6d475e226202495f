/*
 * Registers with TypeInfo the component classes a battle is built from. The units come first, some
 * of them through registerUnitTypes and registerCombatTypes, which each add a group of their own;
 * the classes that run the battle's flow follow. The camera's components are not in this list:
 * registerCameraTypes has them.
 */
#include "game/battle/BattleTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/battle/BoosterManager.h"
#include "game/battle/EnergyManager.h"
#include "game/battle/GameController.h"
#include "game/battle/Level.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Map.h"
#include "game/battle/Portal.h"
#include "game/battle/TimeManager.h"
#include "game/battle/UnitManager.h"
#include "game/combat/CombatTypes.h"
#include "game/units/BodyPart.h"
#include "game/units/Enemy.h"
#include "game/units/NormalCharacter.h"
#include "game/units/Turret.h"
#include "game/units/UnitRegistry.h"
#include "game/units/UnitTypes.h"

namespace lh {

// A new battle component needs a line here or in one of the two group functions, or this call will
// not make it known to TypeInfo.
void registerBattleTypes() {
  // Units.
  TypeInfo::registerType<BodyPart>();
  TypeInfo::registerType<Enemy>();
  TypeInfo::registerType<NormalCharacter>();
  TypeInfo::registerType<Turret>();
  TypeInfo::registerType<UnitRegistry>();
  registerUnitTypes();  // barriers, the gun toilet, the UFO and the bomb carrier
  registerCombatTypes();  // damage, targeting, movement, attacks, the vehicles and kits
  // Battle flow.
  TypeInfo::registerType<GameController>();
  TypeInfo::registerType<LevelManager>();
  TypeInfo::registerType<Map>();
  TypeInfo::registerType<Level>();
  TypeInfo::registerType<Portal>();
  TypeInfo::registerType<UnitManager>();
  TypeInfo::registerType<TimeManager>();
  TypeInfo::registerType<EnergyManager>();
  TypeInfo::registerType<BoosterManager>();
}

}  // namespace lh
