// The battle camera in the shipped game: the first level of each map glides in from where the
// camera stood, later levels cut to their point.

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScene.h"
#include "engine/storage/ResourceStore.h"
#include "game/battle/CameraController.h"
#include "game/battle/CameraPoint.h"
#include "game/battle/Level.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Map.h"
#include "game/startup/Autoplay.h"
#include "game/startup/GameTypes.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <memory>
#include <string>

namespace lh::test {
namespace {

class BattleCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerGameTypes();
    ContentError error;
    ASSERT_TRUE(ResourceStore::shared().mount(std::string(LANEHOLD_SOURCE_DIR) + "/content", &error)) << error.text();
  }
  void TearDown() override {
    game.reset();
    ResourceStore::shared().unmount();
  }
  void boot(int progress) {
    AutoplayOptions options;
    options.seed = 5;
    options.progress = progress;
    game = std::make_unique<Autoplay>(options);
    std::string error;
    ASSERT_TRUE(game->boot(&error)) << error;
  }
  World& world() { return game->world(); }
  static Level* level() {
    LevelManager* levels = LevelManager::Instance();
    return levels && levels->map() ? levels->map()->curLv.get() : nullptr;
  }
  Camera* camera() { return RenderScene::of(world()).mainCamera(); }

  std::unique_ptr<Autoplay> game;
};

TEST_F(BattleCameraTest, TheFirstLevelOfEachMapGlidesInAndLaterLevelsCutToTheirPoint) {
  struct Case {
    int progress;
    bool glides;
  };
  for (const Case c : {Case{0, true}, Case{7, true}, Case{14, true}, Case{1, false}, Case{9, false}, Case{20, false}}) {
    SCOPED_TRACE(::testing::Message() << "progress " << c.progress);
    boot(c.progress);
    Level* l = level();
    ASSERT_NE(l, nullptr);
    ASSERT_FALSE(l->controlCamPoints.empty());
    const Transform& point = l->controlCamPoints.front()->transform();
    Camera* cam = camera();
    ASSERT_NE(cam, nullptr);
    auto gap = [&] { return glm::distance(cam->transform().position(), point.position()); };
    int frames = 0, closer = 0;
    float last = gap();
    const float first = last;
    for (; frames < 600 && gap() > 0; ++frames) {
      world().frame(Autoplay::kFrameSeconds);
      closer += gap() < last;
      last = gap();
    }
    EXPECT_EQ(gap(), 0.0f) << "the camera never reached the level's point";
    EXPECT_NEAR(std::abs(glm::dot(cam->transform().rotation(), point.rotation())), 1.0f, 1e-4f);
    if (c.glides) {
      EXPECT_GT(first, 5.0f) << "the glide starts where the camera stood";
      EXPECT_GT(closer, 30) << "over many frames, each one closer";
      EXPECT_EQ(closer, frames);
    } else {
      EXPECT_LE(frames, 1) << "a later level puts the camera on its point at once";
    }
    world().stepSeconds(1);
    EXPECT_EQ(gap(), 0.0f) << "and it stays there";
    game.reset();
  }
}

}  // namespace
}  // namespace lh::test
