/*
 * Registers the unit kinds' classes with TypeInfo; Barrie has no include of its own and comes in
 * through the headers listed here.
 */
#include "game/units/UnitTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/units/BombBarrie.h"
#include "game/units/ElectricBarrie.h"
#include "game/units/GunToilet.h"
#include "game/units/HoldBomb.h"
#include "game/units/UFO.h"

namespace lh {

void registerUnitTypes() {
  TypeInfo::registerType<GunToilet>();
  TypeInfo::registerType<UFO>();
  TypeInfo::registerType<HoldBomb>();
  TypeInfo::registerType<Barrie>();
  TypeInfo::registerType<BombBarrie>();
  TypeInfo::registerType<ElectricBarrie>();
}

}  // namespace lh
