/*
 * Enters the combat component classes in the type registry and ties two animation event names to
 * the methods they run. It is a single pass that keeps no state of its own. The calls are
 * templates over the concrete classes, which is why each class's header is included here. A new
 * combat component that content has to name needs both its include and its registration line.
 */
#include "game/combat/CombatTypes.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/core/TypeInfo.h"
#include "game/combat/AnimationEventHandle.h"
#include "game/combat/AnimationSyncTransform.h"
#include "game/combat/MeleeAttackableChecker.h"
#include "game/combat/Bullet.h"
#include "game/combat/DeathVaderSlash.h"
#include "game/combat/Electric.h"
#include "game/combat/Fire.h"
#include "game/combat/FuelBomb.h"
#include "game/combat/Gatling.h"
#include "game/combat/Grenade.h"
#include "game/combat/GroundCrushed.h"
#include "game/combat/Lazer.h"
#include "game/combat/MachineGun.h"
#include "game/combat/OnePunch.h"
#include "game/combat/ProjectileWeapon.h"
#include "game/combat/RPG.h"
#include "game/combat/SucideBomb.h"
#include "game/combat/Tank.h"
#include "game/combat/ThrowAbility.h"
#include "game/combat/Melee.h"
#include "game/combat/Nuke.h"
#include "game/combat/RangedAttackableChecker.h"
#include "game/combat/UnitBooster.h"
#include "game/combat/UnitBox.h"
#include "game/units/EnemyFindTarget.h"
#include "game/units/EnemyHealthBar.h"
#include "game/units/EnemyRun.h"
#include "game/units/HealthBar.h"
#include "game/units/HealthTextWhenHit.h"
#include "game/units/NormalRun.h"
#include "game/units/PlayerFindTarget.h"
#include "game/units/RangedTargetDetector.h"

namespace lh {

// Call this before loading content that names these types or playing clips that fire the two
// events. AttackBase is not listed: it has pure virtual methods, so only its concrete subclasses
// can be created.
void registerCombatTypes() {
  // Damage and health.
  TypeInfo::registerType<EnemyHealthBar>();
  TypeInfo::registerType<HealthBar>();
  TypeInfo::registerType<HealthTextWhenHit>();
  // Targeting and movement.
  TypeInfo::registerType<EnemyFindTarget>();
  TypeInfo::registerType<PlayerFindTarget>();
  TypeInfo::registerType<RangedTargetDetector>();
  TypeInfo::registerType<EnemyRun>();
  TypeInfo::registerType<NormalRun>();
  // Attacks.
  TypeInfo::registerType<MeleeAttackableChecker>();
  TypeInfo::registerType<RangedAttackableChecker>();
  TypeInfo::registerType<AnimationEventHandle>();
  // The attack clips call these at the blow and at its end.
  AnimationEvents::add<AnimationEventHandle>("AttackEvent", &AnimationEventHandle::AttackEvent);
  // The string is what links a clip to the method, so it has to match the clip's event name
  // exactly, while the C++ method could be renamed freely. AttackBase::StopAttack clears the hit
  // record, so a clip that never fires this event leaves the record of its strike installed.
  AnimationEvents::add<AnimationEventHandle>("StopAttackEvent", &AnimationEventHandle::StopAttackEvent);
  // It describes no fields, so attaching it to an animated child is all the setup it takes.
  TypeInfo::registerType<AnimationSyncTransform>();
  TypeInfo::registerType<Melee>();
  // Content can author only the trail; speed, target and statistics arrive at launch through
  // PreCast.
  TypeInfo::registerType<Bullet>();
  // Launchers and the shots they launch.
  TypeInfo::registerType<ProjectileWeapon>();
  TypeInfo::registerType<Gatling>();
  TypeInfo::registerType<ThrowAbility>();
  TypeInfo::registerType<Grenade>();
  TypeInfo::registerType<RPG>();
  TypeInfo::registerType<FuelBomb>();
  // Blows, flames, fields, beams and blasts.
  TypeInfo::registerType<OnePunch>();
  // Its groundCrushed field refers to a GroundCrushed component, so a fighter with the shock needs
  // both types registered.
  TypeInfo::registerType<DeathVaderSlash>();
  TypeInfo::registerType<GroundCrushed>();
  TypeInfo::registerType<Fire>();
  TypeInfo::registerType<Electric>();
  TypeInfo::registerType<Lazer>();
  TypeInfo::registerType<SucideBomb>();
  // The vehicles: a unit kind built around its own gun.
  TypeInfo::registerType<Tank>();
  TypeInfo::registerType<MachineGun>();
  // Kits.
  TypeInfo::registerType<Nuke>();
  TypeInfo::registerType<UnitBooster>();
  TypeInfo::registerType<UnitBox>();
}

}  // namespace lh
