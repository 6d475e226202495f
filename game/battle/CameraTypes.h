#pragma once
// The battle camera's component types, by the names content scenes and templates use.
// Call once at start-up, before any scene is built.

namespace lh {

void registerCameraTypes();

}  // namespace lh
