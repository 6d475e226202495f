// The picture a window keeps of the field's still parts, on the real session: frames drawn
// from it look like frames drawn whole, in battle (moving units and their shadows over the
// kept ground), after the window changes size and after the player turns the camera.

#include "tests/game/startup/DesktopFixture.h"

#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

#include <algorithm>
#include <cstdlib>

namespace lh::test {
namespace {

class StillFieldTest : public DesktopFixture {
 protected:
  void SetUp() override {
    DesktopFixture::SetUp();
    std::string why;
    if (!GraphicsContext::makeOffscreenCurrent(&why)) GTEST_SKIP() << "no GL context: " << why;
    ASSERT_TRUE(kept.init(&why)) << why;
    kept.keepStillField = true;
    fresh = screenshotRenderer();
    ASSERT_TRUE(fresh);
  }

  Camera& camera() { return *RenderScene::of(game->world()).mainCamera(); }
  // A frame of play drawn by the renderer that keeps the still picture, as a window draws it.
  void frame(int width = 288, int height = 512, Key key = Key::Unknown) {
    Input& input = Input::of(game->world());
    input.beginFrame();
    if (key != Key::Unknown) input.keyDown(key);
    game->world().frame(Autoplay::kFrameSeconds);
    if (key != Key::Unknown) {
      input.beginFrame();
      input.keyUp(key);
    }
    draw(kept, width, height);
  }
  Picture draw(Renderer& renderer, int width, int height) {
    RenderTexture target(width, height, 1);
    renderer.renderCamera(game->world(), camera(), &target, width, height);
    return target.readPixels();
  }
  // Share of pixels where the kept frame and a whole one differ clearly. A stale picture
  // differs over a tenth of the screen or more, the units' shadows left off the kept ground
  // over some tens of pixels here; the shadows laid over it differ from whole ones at a few
  // edge pixels.
  static constexpr double kFew = 0.0002;
  double differing(int width, int height) {
    const Picture a = draw(kept, width, height), b = draw(*fresh, width, height);
    if (a.width() != b.width() || a.height() != b.height() || a.empty()) return 1.0;
    int off = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        const glm::u8vec4 p = a.pixel(x, y), q = b.pixel(x, y);
        const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        if (d > 24) ++off;
      }
    return double(off) / double(a.width() * a.height());
  }

  Renderer kept;
  Renderer* fresh = nullptr;
};

TEST_F(StillFieldTest, FramesFromTheKeptPictureLookLikeWholeFramesUntilWhatItShowsChanges) {
  boot(true);
  ASSERT_TRUE(startBattle());
  // The camera glides in; the picture is kept once it holds still.
  int reused = 0;
  for (int i = 0; i < 240 && reused < 30; ++i) {
    frame();
    reused += kept.stats().stillReused;
  }
  ASSERT_GE(reused, 30) << "the still field was never kept";
  playWithBot(3);
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_EQ(kept.stats().stillReused, 1);
  EXPECT_LT(differing(288, 512), kFew) << "in battle, units moving over the kept ground";

  frame(360, 480);  // the window changes its shape
  EXPECT_LT(differing(360, 480), kFew) << "after a resize";
  for (int i = 0; i < 5; ++i) frame(360, 480);
  ASSERT_EQ(kept.stats().stillReused, 1);

  // The player takes the free camera and turns it one frame's worth.
  frame(360, 480, Key::F4);
  for (int i = 0; i < 5; ++i) frame(360, 480);
  frame(360, 480, Key::Left);
  EXPECT_LT(differing(360, 480), kFew) << "after the camera turned";
}

}  // namespace
}  // namespace lh::test
