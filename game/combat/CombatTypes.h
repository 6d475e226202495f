#pragma once
// The component types of the units' damage, targeting and movement and of the attacks and
// kits, named for content files.

namespace lh {

void registerCombatTypes();

}  // namespace lh
