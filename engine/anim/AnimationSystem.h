#pragma once
// AnimationSystem: steps every enabled animator once per frame, after the game's updates
// (so a state set in update shows the same frame) and before late updates.

#include "engine/core/World.h"
#include "engine/render/RenderScene.h"

#include <vector>

namespace lh {

class Animator;

class AnimationSystem : public WorldSystem {
 public:
  AnimationSystem() { order = 50; }
  RenderList<Animator> animators;
  void frame(World& world) override;

 private:
  std::vector<Ref<Animator>> snapshot_;
};

}  // namespace lh
