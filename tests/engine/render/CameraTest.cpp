// Screen and world points: round trips, handedness (world +X is screen right when looking
// along +Z), rays through pixels, for both projections.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScene.h"

#include <gtest/gtest.h>

namespace lh {
namespace {

// Each TEST_P below runs once per projection, with a fresh world and camera every time.
class CameraTest : public ::testing::TestWithParam<Projection> {
 protected:
  CameraTest() {
    GameObject* g = world.createObject("Camera");
    // The camera is moved off the origin and turned about two axes, so a swapped axis or a
    // forgotten translation shows up in the results. The pixel size puts the middle of the screen
    // at (288, 512), the numbers the tests use.
    g->transform().setPosition({1, 8, -6});
    g->transform().setEulerAngles({35, 10, 0});
    camera = g->addComponent<Camera>();
    camera->projection = GetParam();
    camera->setPixelSize(576, 1024);
  }
  World world;
  Camera* camera = nullptr;
};

TEST_P(CameraTest, ScreenAndWorldPointsRoundTrip) {
  for (glm::vec3 p : {glm::vec3(0, 0, 5), glm::vec3(2, 1, 12), glm::vec3(-3, 0.5f, 20)}) {
    const glm::vec3 s = camera->worldToScreenPoint(p);
    const glm::vec3 back = camera->screenToWorldPoint(s);
    EXPECT_NEAR(glm::distance(back, p), 0, 1e-3f) << s.x << "," << s.y << "," << s.z;
    // z is the distance along the view axis.
    EXPECT_NEAR(s.z, glm::dot(p - camera->transform().position(), camera->transform().forward()), 1e-3f);
  }
}

TEST_P(CameraTest, RayThroughAPixelPassesTheWorldPointSeenThere) {
  // The target has y = 0 on purpose: its ray is cut with the horizontal plane at height 0, so the
  // hit must be the target itself and not just some other point along the ray.
  const glm::vec3 target(1.5f, 0, 10);
  const glm::vec3 s = camera->worldToScreenPoint(target);
  const Ray ray = camera->screenPointToRay({s.x, s.y});
  glm::vec3 hit;
  // A failed assertion leaves the test here, so hit is read only after it has been filled in.
  ASSERT_TRUE(ray.hitHorizontalPlane(0, &hit));
  EXPECT_NEAR(glm::distance(hit, target), 0, 1e-3f);
  // The middle of the screen looks straight ahead.
  const Ray centre = camera->screenPointToRay({288, 512});
  EXPECT_NEAR(glm::dot(centre.direction, camera->transform().forward()), 1, 1e-4f);
}

TEST_P(CameraTest, RightIsRightAndUpIsUp) {
  // A point straight ahead lands in the middle of the screen whatever the projection. One unit
  // along the camera's own right and up must then raise x and y, which fixes screen y as growing
  // upwards.
  const glm::vec3 ahead = camera->transform().position() + camera->transform().forward() * 10.0f;
  const glm::vec3 centre = camera->worldToScreenPoint(ahead);
  EXPECT_NEAR(centre.x, 288, 0.01f);
  EXPECT_NEAR(centre.y, 512, 0.01f);
  EXPECT_GT(camera->worldToScreenPoint(ahead + camera->transform().right()).x, centre.x);
  EXPECT_GT(camera->worldToScreenPoint(ahead + camera->transform().up()).y, centre.y);
  EXPECT_TRUE(camera->isVisible(ahead));
  // Five units behind the camera, still on its axis: only the sign of the depth can rule this
  // point out.
  EXPECT_FALSE(camera->isVisible(camera->transform().position() - camera->transform().forward() * 5.0f));
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraTest, ::testing::Values(Projection::Perspective, Projection::Orthographic));

// Each step takes away the reason for the previous answer. The greater depth wins while nothing is
// tagged, the tag then beats depth, an inactive object loses its claim despite the tag, and
// disabling the last camera leaves nullptr.
TEST(RenderSceneTest, MainCameraIsTaggedOrTheDeepestScreenCamera) {
  World world;
  auto* low = world.createObject("a")->addComponent<Camera>();
  auto* high = world.createObject("b")->addComponent<Camera>();
  high->depth = 3;
  EXPECT_EQ(RenderScene::of(world).mainCamera(), high);
  low->gameObject().setTag("MainCamera");
  EXPECT_EQ(RenderScene::of(world).mainCamera(), low);
  low->gameObject().setActive(false);
  EXPECT_EQ(RenderScene::of(world).mainCamera(), high);
  high->setEnabled(false);
  EXPECT_EQ(RenderScene::of(world).mainCamera(), nullptr);
}

}  // namespace
}  // namespace lh
