// The renderer, checked by the pixels it produces in an offscreen GL context (skipped
// when the machine has none).
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MaterialSet.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/WorldText.h"
#include "tests/engine/render/DemoScene.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace lh {
namespace {

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!GraphicsContext::makeOffscreenCurrent(&why)) GTEST_SKIP() << "no GL context: " << why;
    renderer = screenshotRenderer();
    ASSERT_TRUE(renderer);
    RenderSettings& s = RenderScene::of(world).settings;
    s.fog = false;
    GameObject* g = world.createObject("cam");
    g->transform().setPosition({0, 0, -10});
    camera = g->addComponent<Camera>();
    camera->clear = CameraClear::Colour;
    camera->clearColour = Colour(0, 0, 0, 1);
  }

  MeshRenderer* shape(const char* s, glm::vec3 size, glm::vec3 at, Colour colour, Transform* parent = nullptr) {
    GameObject* g = world.createObject(s, parent);
    g->transform().setPosition(at);
    auto* r = g->addComponent<MeshRenderer>();
    MeshDesc d;
    d.shape = s;
    d.size = size;
    r->mesh = MeshLibrary::shared().get(d);
    r->material = MaterialLibrary::shared().colour(colour);
    return r;
  }

  // An unlit material of `colour`, see-through where its alpha is below 1.
  static std::shared_ptr<Material> flat(Colour colour) {
    MaterialDesc d;
    d.colour = colour;
    d.unlit = true;
    return MaterialLibrary::shared().get(d);
  }

  Picture shot(int w = 64, int h = 64) { return renderToImage(world, camera, w, h); }

  World world;
  Camera* camera = nullptr;
  Renderer* renderer = nullptr;
};

int brightness(glm::u8vec4 p) { return int(p.r) + int(p.g) + int(p.b); }

TEST_F(RendererTest, DrawsASolidInFrontOfTheCameraInItsColour) {
  shape("box", {4, 4, 1}, {0, 0, 0}, Colour(0.9f, 0.1f, 0.1f));
  Picture img = shot();
  ASSERT_EQ(img.width(), 64);
  const glm::u8vec4 centre = img.pixel(32, 32);
  EXPECT_GT(centre.r, 100);
  EXPECT_LT(centre.g, centre.r / 3);
  EXPECT_EQ(img.pixel(1, 1), glm::u8vec4(0, 0, 0, 255)) << "the clear colour around it";
  // Something behind the camera is culled, not drawn.
  shape("box", {1, 1, 1}, {0, 0, -20}, Colour(0, 1, 0));
  shot();
  EXPECT_EQ(renderer->stats().culled, 1);
}

TEST_F(RendererTest, SkyFillsTheBackgroundTopToHorizon) {
  camera->clear = CameraClear::Sky;
  RenderSettings& s = RenderScene::of(world).settings;
  s.skyTop = Colour(0, 0, 1);
  s.skyHorizon = Colour(1, 1, 1);
  camera->transform().setEulerAngles({-40, 0, 0});  // looking up
  Picture up = shot();
  const glm::u8vec4 top = up.pixel(32, 0), low = up.pixel(32, 63);
  EXPECT_GT(top.b, top.r + 40) << "bluer towards the top";
  EXPECT_GT(low.r, top.r);
}

TEST_F(RendererTest, ShadowsDarkenTheGroundWhereTheSunIsBlocked) {
  RenderSettings& s = RenderScene::of(world).settings;
  s.sunDirection = {1, -1, 0};  // light travels towards +x and down
  s.shadowStrength = 0.8f;
  camera->transform().setPosition({0, 12, 0});
  camera->transform().setEulerAngles({90, 0, 0});  // looking straight down, +z up on screen
  shape("quad", {30, 0, 30}, {0, 0, 0}, Colour(0.8f, 0.8f, 0.8f));
  shape("box", {2, 2, 2}, {-2, 2.5f, 0}, Colour(0.8f, 0.8f, 0.8f));  // its shadow: x from -1.5 to 2.5
  auto at = [&](const Picture& img, glm::vec3 p) {
    const glm::vec3 px = camera->worldToScreenPoint(p);
    return brightness(img.pixel(int(px.x), img.height() - 1 - int(px.y)));
  };
  Picture img = shot(128, 128);
  const int free = at(img, {2, 0, -4});
  const int shaded = at(img, {1.5f, 0, 0});
  EXPECT_GT(free, 100);
  EXPECT_LT(shaded, free * 0.7) << "shadowed ground is darker";
  EXPECT_GT(renderer->stats().shadowTriangles, 0);
  s.shadows = false;
  img = shot(128, 128);
  EXPECT_NEAR(at(img, {1.5f, 0, 0}), free, free * 0.03) << "no shadow map, no shadow";
  EXPECT_EQ(renderer->stats().shadowTriangles, 0);
}

TEST_F(RendererTest, ShadowsAFrameBehindFollowTheirCasterAFrameLate) {
  RenderSettings& s = RenderScene::of(world).settings;
  s.sunDirection = {1, -1, 0};  // a caster's shadow falls 2.5 to +x of it
  s.shadowStrength = 0.8f;
  camera->transform().setPosition({0, 12, 0});
  camera->transform().setEulerAngles({90, 0, 0});
  shape("quad", {30, 0, 30}, {0, 0, 0}, Colour(0.8f, 0.8f, 0.8f));
  MeshRenderer* caster = shape("box", {2, 2, 2}, {-4, 2.5f, 0}, Colour(0.8f, 0.8f, 0.8f));
  // Ground in the shadow of the box where it stood first, and where it stands next.
  const glm::vec3 first(-2, 0, 0), next(3.5f, 0, 0);
  auto dark = [&](const Picture& img, glm::vec3 p) {
    const glm::vec3 px = camera->worldToScreenPoint(p);
    const glm::vec3 free = camera->worldToScreenPoint({1.2f, 0, -4});
    return brightness(img.pixel(int(px.x), img.height() - 1 - int(px.y))) <
           brightness(img.pixel(int(free.x), img.height() - 1 - int(free.y))) * 0.7;
  };
  struct Restore {
    Renderer* r;
    ~Restore() { r->shadowsAFrameBehind = false; }
  } restore{renderer};
  for (bool behind : {true, false}) {  // behind first, so its first frame is the camera's first
    renderer->shadowsAFrameBehind = behind;
    caster->transform().setPosition({-4, 2.5f, 0});
    Picture img = shot(128, 128);
    EXPECT_TRUE(dark(img, first) && !dark(img, next)) << "a camera's first frame has its own shadows";
    caster->transform().setPosition({0.5f, 2.5f, 0});
    img = shot(128, 128);
    if (behind)
      EXPECT_TRUE(dark(img, first) && !dark(img, next)) << "the frame after shows the shadow drawn before it";
    else
      EXPECT_TRUE(!dark(img, first) && dark(img, next)) << "a single picture waits for its own shadows";
    img = shot(128, 128);
    EXPECT_TRUE(!dark(img, first) && dark(img, next)) << "behind: " << behind;
  }
}

TEST_F(RendererTest, AFlatPartCastsAShadowWhicheverSideFacesTheSun) {
  // Closed casters leave their back faces out of the shadow pass; a flat one must not, or
  // turned away from the sun it would cast nothing.
  RenderSettings& s = RenderScene::of(world).settings;
  s.sunDirection = {0.2f, -1, 0};
  s.shadowStrength = 0.8f;
  camera->transform().setPosition({0, 12, 0});
  camera->transform().setEulerAngles({90, 0, 0});
  shape("quad", {30, 0, 30}, {0, 0, 0}, Colour(0.8f, 0.8f, 0.8f));
  MeshRenderer* flat = shape("quad", {3, 0, 3}, {0, 2, 0}, Colour(0.8f, 0.8f, 0.8f));
  auto groundBelow = [&] {
    Picture img = shot(128, 128);
    const glm::vec3 px = camera->worldToScreenPoint({-0.4f, 0, 0});
    // Seen from above the flipped quad shows its back, which is culled: the ground shows.
    return brightness(img.pixel(int(px.x), img.height() - 1 - int(px.y)));
  };
  const int free = [&] {
    Picture img = shot(128, 128);
    const glm::vec3 px = camera->worldToScreenPoint({4, 0, 4});
    return brightness(img.pixel(int(px.x), img.height() - 1 - int(px.y)));
  }();
  flat->transform().setEulerAngles({180, 0, 0});  // facing the ground, its back to the sun
  EXPECT_LT(groundBelow(), free * 0.7) << "the turned quad still shades the ground";
}

TEST_F(RendererTest, SmallPartsLitAtTheirCornersLookLikeLargerOnes) {
  // Half the radius below which parts are lit per vertex, then three times that, per pixel;
  // seen at the same size on screen the two faces look alike.
  const float side = Renderer::kVertexLitRadius * 0.7f;
  for (Colour colour : {Colour(0.8f, 0.3f, 0.2f), Colour(0.2f, 0.4f, 0.9f)}) {
    MeshRenderer* part = shape("box", {side, side, 0.1f}, {0, 0, 0}, colour);
    part->transform().setLocalScale(glm::vec3(1));
    camera->transform().setPosition({0, 0, -2});
    const glm::u8vec4 small = shot().pixel(32, 32);
    part->transform().setLocalScale(glm::vec3(3));
    camera->transform().setPosition({0, 0, -6});
    const glm::u8vec4 large = shot().pixel(32, 32);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(small[c], large[c], 6) << "channel " << c;
    EXPECT_GT(brightness(small), 60) << "lit, not black";
    world.destroyImmediate(&part->gameObject());
  }
}

TEST_F(RendererTest, CopiesOfOnePartDrawInOneCallAndFlashTogether) {
  GameObject* unit = world.createObject("unit");
  auto* set = unit->addComponent<MaterialSet>();
  shape("box", {3, 3, 1}, {0, 0, 0}, Colour(0.1f, 0.2f, 0.6f), &unit->transform());
  shot();
  const int one = renderer->stats().drawCalls;
  for (int i = 0; i < 99; ++i) shape("box", {3, 3, 1}, {float(i % 10) - 5, float(i / 10) - 5, 5}, Colour(0.1f, 0.2f, 0.6f));
  Picture normal = shot();
  EXPECT_EQ(renderer->stats().meshInstances, 100);
  EXPECT_EQ(renderer->stats().drawCalls, one) << "one instanced draw for the hundred copies";
  set->mode = MaterialMode::HitFlash;
  Picture flash = shot();
  EXPECT_GT(brightness(flash.pixel(32, 32)), brightness(normal.pixel(32, 32)) + 150);
  EXPECT_EQ(renderer->stats().drawCalls, one + 1) << "the flashing unit is its own batch";
}

TEST_F(RendererTest, TexturedAndSeeThroughMaterials) {
  // A quad facing the camera, its texture half red (left) and half blue (right).
  auto tex = std::make_shared<Picture>(2, 1);
  tex->setPixel(0, 0, {255, 0, 0, 255});
  tex->setPixel(1, 0, {0, 0, 255, 255});
  MeshRenderer* wall = shape("quad", {8, 0, 8}, {0, 0, 0}, Colour(1, 1, 1));
  wall->transform().setEulerAngles({-90, 0, 0});  // faces the camera (-z)
  auto mat = std::make_shared<Material>("wall");
  mat->setTexture(tex);
  mat->setUnlit(true);
  wall->material = mat;
  Picture img = shot();
  const glm::u8vec4 left = img.pixel(12, 32), right = img.pixel(52, 32);
  EXPECT_GT(int(left.r) + int(right.b), int(left.b) + int(right.r) + 200) << "one colour per half";
  // Half see-through white in front: the picture behind shows through, lightened.
  MeshRenderer* glass = shape("box", {8, 8, 0.1f}, {0, 0, -2}, Colour(1, 1, 1, 0.5f));
  glass->material = flat(Colour(1, 1, 1, 0.5f));
  Picture through = shot();
  const glm::u8vec4 mixed = through.pixel(12, 32);
  EXPECT_NEAR(mixed.r, (255 + left.r) / 2, 6);
  EXPECT_NEAR(mixed.g, (255 + left.g) / 2, 6);
  EXPECT_NEAR(mixed.b, (255 + left.b) / 2, 6);
}

// The sky is drawn between the solid and the see-through meshes; what follows it is still drawn
// as a mesh, in its own colour, and covers only itself.
TEST_F(RendererTest, SeeThroughMeshesAfterTheSkyKeepTheirOwnLook) {
  camera->clear = CameraClear::Sky;
  RenderSettings& s = RenderScene::of(world).settings;
  s.skyTop = s.skyHorizon = s.skyBottom = Colour(0, 0, 1);
  MeshRenderer* glass = shape("box", {2, 2, 0.1f}, {0, 0, 0}, Colour(1, 0, 0, 0.8f));
  glass->material = flat(Colour(1, 0, 0, 0.8f));
  Picture img = shot();
  const glm::u8vec4 centre = img.pixel(32, 32), corner = img.pixel(2, 2);
  EXPECT_GT(centre.r, centre.b + 100) << "red over the blue sky";
  EXPECT_LT(corner.r, 30) << "the sky around it";
  EXPECT_GT(corner.b, 200);
}

TEST_F(RendererTest, CamerasDrawIntoTexturesWithClearBackgrounds) {
  shape("sphere", {3, 3, 3}, {0, 0, 0}, Colour(1, 0.8f, 0.1f));
  auto icon = std::make_shared<RenderTexture>(32, 32);
  camera->setTargetTexture(icon);
  camera->clearColour = Colour(0, 0, 0, 0);
  renderer->renderFrame(world, 16, 16);
  Picture img = icon->readPixels();
  ASSERT_EQ(img.width(), 32);
  EXPECT_EQ(img.pixel(0, 0).a, 0) << "see-through around the model";
  EXPECT_EQ(img.pixel(16, 16).a, 255);
  EXPECT_GT(img.pixel(16, 16).r, 150);
}

TEST_F(RendererTest, WorldTextShowsUp) {
  auto* text = world.createObject("label")->addComponent<WorldText>();
  text->text = "88";
  text->height = 6;
  text->colour = Colour(1, 1, 0);
  Picture img = shot();
  int lit = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) lit += img.pixel(x, y).r > 200 && img.pixel(x, y).g > 200;
  EXPECT_GT(lit, 40);
  EXPECT_EQ(renderer->stats().billboards, 2);
}

TEST_F(RendererTest, ScreenshotsAreWrittenAsPngAndBadSizesRefused) {
  test::TempFolder dir;
  shape("box", {4, 4, 1}, {0, 0, 0}, Colour(0.2f, 0.9f, 0.3f));
  const std::string path = dir.file("shot.png");
  ASSERT_TRUE(renderScreenshot(world, camera, 90, 160, path));
  Picture back = Picture::loadFile(path);
  EXPECT_EQ(back.width(), 90);
  EXPECT_EQ(back.height(), 160);
  EXPECT_GT(back.pixel(45, 80).g, 150);
  EXPECT_FALSE(renderScreenshot(world, camera, 0, 100, dir.file("none.png")));
  EXPECT_FALSE(renderScreenshot(world, camera, 10, 10, dir.file("missing/folder/x.png")));
}

TEST_F(RendererTest, DemoSceneDrawsWithinTheTriangleBudget) {
  World demo;
  test::buildDemoScene(demo);
  demo.stepFrames(30);
  Picture img = renderToImage(demo, nullptr, 576, 1024, 4);
  ASSERT_FALSE(img.empty());
  const RenderStats& st = renderer->stats();
  EXPECT_LT(st.triangles + st.shadowTriangles, 80000);
  if (const char* out = std::getenv("LANEHOLD_RENDER_DEMO")) img.savePng(out);
}

}  // namespace
}  // namespace lh
