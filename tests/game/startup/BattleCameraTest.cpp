// The battle camera in the shipped game: the first level of each map glides in from where the
// camera stood, later levels cut to their point, and the fight is framed in the part of the
// screen that the gameplay screen's top banner and bottom panel leave open.

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScene.h"
#include "engine/storage/ResourceStore.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/CameraController.h"
#include "game/battle/CameraPoint.h"
#include "game/battle/GameController.h"
#include "game/battle/Level.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Map.h"
#include "game/battle/Portal.h"
#include "game/startup/Autoplay.h"
#include "game/startup/GameTypes.h"
#include "game/units/Turret.h"

#include "tests/game/startup/FlowFixture.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <memory>
#include <string>

namespace lh::test {
namespace {

class BattleCameraTest : public FlowFixture {
 protected:
  // Booted at `progress`, with the camera still where the level's first frame put it.
  void boot(int progress) { bootAt(progress, 5, 0); }
  World& world() { return game->world(); }
  static Level* level() {
    LevelManager* levels = LevelManager::Instance();
    return levels && levels->map() ? levels->map()->curLv.get() : nullptr;
  }
  Camera* camera() { return RenderScene::of(world()).mainCamera(); }
  // The named object under the gameplay screen.
  static GameObject* below(GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (Transform* child : root->transform().children())
      if (GameObject* found = below(&child->gameObject(), name)) return found;
    return nullptr;
  }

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

// Every spawn portal and the turret project inside the screen, below the top banner and above
// the bottom panel, once the camera has come to rest on the level's point.
TEST_F(BattleCameraTest, ThePortalsAndTheTurretShowBetweenTheTopBannerAndTheBottomPanel) {
  constexpr float kBodyHeight = 2;  // an enemy at the portal stands about this tall
  for (int progress : {0, 7, 14}) {
    SCOPED_TRACE(::testing::Message() << "progress " << progress);
    boot(progress);
    world().stepSeconds(1.5f);  // the main menu slides in
    ASSERT_TRUE(Autoplay::tap(world(), "PlayButton"));
    ASSERT_EQ(GameController::Instance()->GameState(), GameState::Playing);
    CameraController* controller = CameraController::Instance();
    ASSERT_NE(controller, nullptr);
    for (int i = 0; i < 600 && !controller->IsStopMoveCam(); ++i) world().frame(Autoplay::kFrameSeconds);
    world().stepSeconds(0.5f);  // the gameplay screen has slid in
    GameObject* screen = world().findObject("Gameplay");
    RectTransform* top = below(screen, "TopBar") ? below(screen, "TopBar")->getComponent<RectTransform>() : nullptr;
    RectTransform* bottom = below(screen, "BottomBar") ? below(screen, "BottomBar")->getComponent<RectTransform>() : nullptr;
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    Camera* cam = camera();
    const float height = static_cast<float>(cam->pixelHeight());
    // Screen pixels from the top, as the interface measures them.
    const float open = top->screenRect().bottom(), closed = bottom->screenRect().y;
    ASSERT_LT(open, closed);
    Level* l = level();
    ASSERT_NE(l, nullptr);
    ASSERT_NE(l->curTurret.get(), nullptr);
    auto expectShown = [&](const glm::vec3& at, const char* what) {
      const glm::vec3 s = cam->worldToScreenPoint(at);
      const float fromTop = height - s.y;
      EXPECT_GT(s.z, 0) << what;
      EXPECT_GT(s.x, 0) << what;
      EXPECT_LT(s.x, static_cast<float>(cam->pixelWidth())) << what;
      EXPECT_GT(fromTop, open) << what << " is under the top banner";
      EXPECT_LT(fromTop, closed) << what << " is under the bottom panel";
    };
    for (const Ref<Portal>& p : l->portals) {
      ASSERT_NE(p.get(), nullptr);
      const glm::vec3 at = p->transform().position();
      expectShown(at, p->gameObject().name().c_str());
      expectShown(at + glm::vec3(0, kBodyHeight, 0), (p->gameObject().name() + "'s enemy").c_str());
    }
    expectShown(l->curTurret->transform().position(), "the turret");
    game.reset();
  }
}

}  // namespace
}  // namespace lh::test
