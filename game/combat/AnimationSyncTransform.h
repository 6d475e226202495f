#pragma once
// AnimationSyncTransform: carries motion animated on a child over to its parent: every frame
// the parent moves to where the child went and the child goes back to the parent's origin.

#include "engine/core/TypeInfo.h"

namespace lh {

class AnimationSyncTransform : public Component {
  LH_COMPONENT(AnimationSyncTransform, Component)
 public:
  static void describe(FieldTable<AnimationSyncTransform>&) {}

  void update() override;
};

}  // namespace lh
