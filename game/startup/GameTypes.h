#pragma once
// Every component type the game's content names, engine and game alike, and the layer names
// content uses. Call once at start-up, before the first scene is built.

namespace lh {

void registerGameTypes();

}  // namespace lh
