#pragma once
// The component types of the units' damage, targeting and movement and of the attacks and
// kits, and of the vehicles built around a gun (tank, machine gun), named for content files.

namespace lh {

void registerCombatTypes();

}  // namespace lh
