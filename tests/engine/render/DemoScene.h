#pragma once
// A small lane for looking at the renderer: ground, a few buildings, two units with rings
// at their feet, sky, fog, shadow, particles, a bar and a text. Shared by the render tests
// and the picture in docs/.

#include "engine/core/World.h"

namespace lh::test {

// Builds the scene into `world` and returns its camera's object.
GameObject* buildDemoScene(World& world);

}  // namespace lh::test
