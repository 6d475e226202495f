// The free camera of a --dev start on the real session: F4 takes the camera, keys and drags
// orbit and zoom about the field without placing anything, F4 gives the camera back.

#include "tests/game/startup/DesktopFixture.h"

#include "engine/render/Camera.h"
#include "game/battle/CameraController.h"
#include "game/battle/EnergyManager.h"
#include "game/startup/FreeCamera.h"

namespace lh::test {
namespace {

class FreeCameraTest : public DesktopFixture {
 protected:
  Transform& camera() { return CameraController::mainCamera(game->world())->transform(); }
  // A key held down for `seconds` of frames.
  void hold(Key key, float seconds) {
    Input& input = Input::of(game->world());
    input.beginFrame();
    input.keyDown(key);
    for (float t = 0; t < seconds; t += Autoplay::kFrameSeconds) {
      game->world().frame(Autoplay::kFrameSeconds);
      input.beginFrame();
    }
    input.keyUp(key);
    game->world().frame(Autoplay::kFrameSeconds);
  }
  // The camera is `distance` from the pivot and looks straight at it.
  void expectOrbiting(FreeCamera& free, float distance) {
    const glm::vec3 to = free.pivot() - camera().position();
    EXPECT_NEAR(glm::length(to), distance, 0.05f);
    EXPECT_NEAR(glm::dot(glm::normalize(to), camera().forward()), 1.0f, 1e-3f);
  }
};

TEST_F(FreeCameraTest, OnlyADevStartHasIt) {
  boot(false);
  ASSERT_TRUE(startBattle());
  press(Key::F4);
  EXPECT_EQ(game->world().findObjectOfType<FreeCamera>(), nullptr);
  EXPECT_EQ(game->world().findObject("FreeCameraCover"), nullptr);
}

TEST_F(FreeCameraTest, KeysAndDragsOrbitAndZoomAndF4GivesTheCameraBack) {
  boot(true);
  ASSERT_TRUE(startBattle());
  game->world().stepSeconds(1);
  const glm::vec3 gameAt = camera().position();
  const glm::quat gameTurn = camera().rotation();
  press(Key::F4);
  FreeCamera& free = *game->world().findObjectOfType<FreeCamera>();
  ASSERT_TRUE(free.active());
  const float start = free.distance();

  const glm::vec3 before = camera().position();
  hold(Key::Left, 1);
  EXPECT_GT(glm::distance(camera().position(), before), 1.0f) << "the camera went round";
  expectOrbiting(free, start);

  hold(Key::Equals, 1);
  EXPECT_NEAR(free.distance(), start / FreeCamera::kZoomPerSecond, start * 0.05f) << "closer in";
  expectOrbiting(free, free.distance());

  // A drag across the field turns the camera and places no unit.
  const int energy = EnergyManager::Instance()->CurrentEnergy();
  const glm::vec3 beforeDrag = camera().position();
  Input& input = Input::of(game->world());
  glm::vec2 at(200, 500);
  input.beginFrame();
  input.pointerDown(at);
  game->world().frame(Autoplay::kFrameSeconds);
  for (int i = 0; i < 20; ++i) {
    input.beginFrame();
    at.x += 8;
    input.pointerMove(at);
    game->world().frame(Autoplay::kFrameSeconds);
  }
  input.beginFrame();
  input.pointerUp(at);
  game->world().stepSeconds(0.5f);
  EXPECT_GT(glm::distance(camera().position(), beforeDrag), 1.0f);
  EXPECT_EQ(EnergyManager::Instance()->CurrentEnergy(), energy);

  press(Key::F4);
  EXPECT_FALSE(free.active());
  EXPECT_LT(glm::distance(camera().position(), gameAt), 0.01f);
  EXPECT_NEAR(std::fabs(glm::dot(camera().rotation(), gameTurn)), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace lh::test
