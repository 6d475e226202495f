#pragma once
// The component types of the battle and its units, by the names content scenes and
// templates use for them. Call once at start-up, before any scene is built.

namespace lh {

void registerBattleTypes();

}  // namespace lh
