// Layout of rectangles under a scaled canvas, on a portrait phone and a landscape window.

#include "UiFixture.h"

#include <cmath>

namespace lh::test {
namespace {

class LayoutTest : public UiFixture {};

void expectRect(const UiRect& got, const UiRect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.w, want.w, 0.01f) << what;
  EXPECT_NEAR(got.h, want.h, 0.01f) << what;
}

TEST_F(LayoutTest, AnchorsPivotsAndStretchFollowTheScaledScreen) {
  struct Shape {
    glm::vec2 screen;
    float match;
    float scale;  // expected pixels per canvas unit
  };
  const Shape shapes[] = {
      {{576, 1024}, 0.0f, 1.0f},                     // the reference itself
      {{1152, 2048}, 0.5f, 2.0f},                    // a bigger phone of the same shape
      {{1280, 720}, 0.0f, 1280.0f / 576.0f},         // landscape, fitted to the width
      {{1280, 720}, 1.0f, 720.0f / 1024.0f},         // landscape, fitted to the height
      {{1280, 720}, 0.5f, std::sqrt((1280.0f / 576.0f) * (720.0f / 1024.0f))},  // blended in log space
  };

  RectTransform* corner = node("Corner", nullptr, {100, 50}, {-10, -20});
  corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};  // top-right corner
  RectTransform* panel = node("Panel");
  panel->stretch();
  panel->sizeDelta = {-40, -40};  // 20-unit margin all round
  RectTransform* badge = node("Badge", &panel->gameObject(), {20, 20}, {50, 50});
  badge->anchorMin = badge->anchorMax = {0, 0};  // the panel's bottom-left, centred pivot
  RectTransform* low = node("Low", nullptr, {100, 100});
  low->pivot = {0, 0};                           // grows up and right from the centre

  for (const Shape& shape : shapes) {
    ui().setScreenSize(shape.screen);
    scaler->matchWidthOrHeight = shape.match;
    const float s = shape.scale, W = shape.screen.x, H = shape.screen.y;
    std::string what = std::to_string(int(W)) + "x" + std::to_string(int(H)) + " match " + std::to_string(shape.match);
    ASSERT_NEAR(canvas->scaleFactor(), s, 1e-4f) << what;
    expectRect(corner->screenRect(), {W - 110 * s, 20 * s, 100 * s, 50 * s}, what + " corner");
    expectRect(panel->screenRect(), {20 * s, 20 * s, W - 40 * s, H - 40 * s}, what + " panel");
    expectRect(badge->screenRect(), {60 * s, H - 80 * s, 20 * s, 20 * s}, what + " badge");
    expectRect(low->screenRect(), {W / 2, H / 2 - 100 * s, 100 * s, 100 * s}, what + " low");
  }
}

TEST_F(LayoutTest, TheShorterSideFitsTheReferencesShorterSideWithinTheLeastCanvas) {
  struct Shape {
    glm::vec2 screen, minimum;
    float scale;
  };
  const Shape shapes[] = {
      {{576, 1024}, {0, 0}, 1.0f},                 // the reference itself
      {{1280, 720}, {0, 0}, 720.0f / 576.0f},      // landscape: its height is the shorter side
      {{720, 1280}, {0, 0}, 720.0f / 576.0f},      // the same window turned
      {{1280, 720}, {0, 800}, 720.0f / 800.0f},    // at least 800 units tall
      {{1280, 720}, {1400, 0}, 1280.0f / 1400.0f}, // at least 1400 units wide
      {{1920, 1080}, {0, 800}, 1080.0f / 800.0f},
      {{576, 1024}, {0, 800}, 1.0f},               // the least size already there
  };
  scaler->scaleMode = UiScaleMode::ShorterSide;
  RectTransform* panel = node("Panel");
  panel->stretch();
  for (const Shape& shape : shapes) {
    ui().setScreenSize(shape.screen);
    scaler->minimumSize = shape.minimum;
    const std::string what = std::to_string(int(shape.screen.x)) + "x" + std::to_string(int(shape.screen.y)) + " at least " +
                             std::to_string(int(shape.minimum.x)) + "x" + std::to_string(int(shape.minimum.y));
    ASSERT_NEAR(canvas->scaleFactor(), shape.scale, 1e-4f) << what;
    const glm::vec2 units = panel->size();
    EXPECT_GE(units.x + 1e-3f, shape.minimum.x) << what;
    EXPECT_GE(units.y + 1e-3f, shape.minimum.y) << what;
  }
}

TEST_F(LayoutTest, TransformScaleRotationAndOffsetActAboutThePivot) {
  RectTransform* rt = node("Box", nullptr, {100, 40});
  Transform& t = rt->transform();
  t.setLocalScale({0.5f, 0.5f, 1});
  expectRect(rt->screenRect(), {288 - 25, 512 - 10, 50, 20}, "half size about the centre");
  t.setLocalScale({1, 1, 1});
  t.setLocalEulerAngles({0, 0, 90});  // a quarter turn: tall and thin
  expectRect(rt->screenRect(), {288 - 20, 512 - 50, 40, 100}, "turned");
  glm::vec2 local;
  ASSERT_TRUE(rt->screenToLocal({288, 512 - 45}, &local));  // near the top on screen...
  EXPECT_NEAR(local.x, 45, 1e-3f);                          // ...is the box's +x end after the turn
  EXPECT_TRUE(rt->containsScreenPoint({288, 512 - 45}));
  EXPECT_FALSE(rt->containsScreenPoint({288 + 30, 512}));
  t.setLocalEulerAngles({0, 0, 0});
  t.setLocalPosition({10, 5, 0});  // adds to the anchored position (y up)
  expectRect(rt->screenRect(), {288 - 50 + 10, 512 - 20 - 5, 100, 40}, "shifted");
  t.setLocalScale({0, 0, 1});
  EXPECT_FALSE(rt->containsScreenPoint({298, 507})) << "a node scaled to nothing covers no point";
}

}  // namespace
}  // namespace lh::test
