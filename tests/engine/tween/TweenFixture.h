#pragma once
// A world with one target object, for the tween tests. Time is stepped by hand.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

namespace lh {

class TweenFixture : public ::testing::Test {
 protected:
  // Steps whole frames of `dt` real seconds until `seconds` have passed (eighths add up exactly).
  void play(float seconds, float dt = 0.125f) {
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) world.step(dt);
  }
  float x() const { return t.position().x; }
  TweenSystem& system() { return world.system<TweenSystem>(); }

  World world;
  GameObject* obj = world.createObject("Target");
  Transform& t = obj->transform();
};

}  // namespace lh
