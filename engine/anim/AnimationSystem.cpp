#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"

namespace lh {

void AnimationSystem::frame(World& world) {
  // Events may switch animators on or off: walk a snapshot.
  snapshot_.clear();
  for (Animator* a : animators.items()) snapshot_.emplace_back(a);
  const float dt = world.clock().deltaTime;
  for (auto& r : snapshot_)
    if (Animator* a = r.get(); a && a->isActiveAndEnabled()) a->advance(dt);
}

}  // namespace lh
