// The still picture a renderer keeps: after any change to what it shows, the next frame is
// the frame a renderer drawing whole would give. Drawn in an offscreen GL context (skipped
// when the machine has none).
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/StillField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace lh {
namespace {

// A sunny yard seen from above at a slant: ground, a wall, and a box standing on it.
struct Yard {
  World world;
  Camera* camera = nullptr;
  MeshRenderer* box = nullptr;
  std::shared_ptr<Material> boxLook = std::make_shared<Material>("box", Colour(0.9f, 0.4f, 0.2f));

  Yard() {
    GameObject* c = world.createObject("cam");
    c->transform().setPosition({0, 9, -9});
    c->transform().setEulerAngles({45, 0, 0});
    camera = c->addComponent<Camera>();
    add("quad", {30, 0, 30}, {0, 0, 0}, std::make_shared<Material>("ground", Colour(0.7f, 0.75f, 0.7f)));
    add("box", {6, 3, 1}, {0, 1.5f, 4}, std::make_shared<Material>("wall", Colour(0.5f, 0.6f, 0.9f)));
    box = add("box", {1.5f, 1.5f, 1.5f}, {-1, 0.75f, 0}, boxLook);
  }
  MeshRenderer* add(const char* shape, glm::vec3 size, glm::vec3 at, std::shared_ptr<Material> look) {
    GameObject* g = world.createObject(shape);
    g->transform().setPosition(at);
    auto* r = g->addComponent<MeshRenderer>();
    MeshDesc d;
    d.shape = shape;
    d.size = size;
    r->mesh = MeshLibrary::shared().get(d);
    r->material = std::move(look);
    return r;
  }
};

class StillFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!GraphicsContext::makeOffscreenCurrent(&why)) GTEST_SKIP() << "no GL context: " << why;
    ASSERT_TRUE(kept.init(&why)) << why;
    kept.keepStillField = true;
  }
  Picture draw(Yard& yard) {
    RenderTexture target(kSize, kSize, 1);
    kept.renderCamera(yard.world, *yard.camera, &target, kSize, kSize);
    return target.readPixels();
  }
  // Pixels that differ clearly between the kept frame and a whole one. A part that moves is
  // drawn over the picture, its shadow laid over the kept ground, which may miss a whole
  // frame's by a pixel here and there along its edge.
  static int differing(const Picture& a, const Picture& b) {
    int off = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const glm::u8vec4 p = a.pixel(x, y), q = b.pixel(x, y);
        if (std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 24) ++off;
      }
    return off;
  }

  static constexpr int kSize = 96;
  static constexpr int kEdge = 2;
  Renderer kept;
};

TEST_F(StillFieldTest, AChangeToWhatThePictureShowsIsSeenAtOnce) {
  struct Case {
    const char* change;
    std::function<void(Yard&)> apply;
  };
  const Case cases[] = {
      {"the box moves", [](Yard& y) { y.box->transform().setPosition({1.5f, 0.75f, -1}); }},
      {"the box is painted", [](Yard& y) { y.boxLook->setColour(Colour(0.1f, 0.8f, 0.3f)); }},
      {"the box is put away", [](Yard& y) { y.box->gameObject().setActive(false); }},
      {"the box is destroyed", [](Yard& y) { y.world.destroyImmediate(&y.box->gameObject()); }},
      {"the box stops casting", [](Yard& y) { y.box->castShadows = false; }},
      {"a second box is set down", [](Yard& y) { y.add("box", {1, 1, 1}, {2, 0.5f, 1}, y.boxLook); }},
      {"the sun turns", [](Yard& y) { RenderScene::of(y.world).settings.sunDirection = {0.6f, -0.7f, -0.3f}; }},
      {"the fog closes in",
       [](Yard& y) {
         RenderSettings& s = RenderScene::of(y.world).settings;
         s.fogStart = 2;
         s.fogEnd = 20;
       }},
      {"the camera steps aside", [](Yard& y) { y.camera->transform().translate({0.5f, 0, 0}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Yard yard;
    int reused = 0;
    for (int i = 0; i <= StillField::kStillFrames + 2; ++i) {
      draw(yard);
      reused += kept.stats().stillReused;
    }
    ASSERT_GT(reused, 0) << "the yard was never kept";
    const Picture before = draw(yard);
    c.apply(yard);
    const Picture after = draw(yard);
    const Picture whole = renderToImage(yard.world, yard.camera, kSize, kSize);
    EXPECT_GT(differing(before, whole), 20) << "the change shows";
    EXPECT_LE(differing(after, whole), kEdge);
    // And once what changed has stood still again and is back in the picture.
    for (int i = 0; i <= StillField::framesToWait(1) + 2; ++i) draw(yard);
    EXPECT_LE(differing(draw(yard), whole), kEdge);
    EXPECT_EQ(kept.stats().stillReused, 1);
  }
}

}  // namespace
}  // namespace lh
