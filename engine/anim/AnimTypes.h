#pragma once
// Makes the animation components ("Animator", "Model") and the render ones known to
// content files. Call once at start-up, before content is loaded.

namespace lh {

void registerAnimTypes();

}  // namespace lh
