// The interface drawn over the picture, checked by its pixels in an offscreen GL context
// (skipped when the machine has none). LANEHOLD_UI_SHOT=file.png keeps the menu picture.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/BillboardAtlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Picture.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/UiTestCanvas.h"
#include "tests/support/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace lh {
namespace {

constexpr int kWidth = 576, kHeight = 1024;

bool near(glm::u8vec4 got, glm::u8vec4 want, int tolerance = 3) {
  for (int i = 0; i < 4; ++i)
    if (std::abs(int(got[i]) - int(want[i])) > tolerance) return false;
  return true;
}

std::string show(glm::u8vec4 c) {
  return fmt::format("({}, {}, {}, {})", c.r, c.g, c.b, c.a);
}

class UiRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!GraphicsContext::makeOffscreenCurrent(&why)) GTEST_SKIP() << "no GL context: " << why;
    ASSERT_TRUE(UiRenderer::forCurrentContext());
    canvas = test::makeCanvas(world, {kWidth, kHeight});
  }

  GameObject* panel(const char* name, glm::vec2 size, glm::vec2 at, const test::PanelLook& look, GameObject* parent = nullptr) {
    return test::makePanel(world, parent ? parent : canvas, name, size, at, look);
  }

  // A blue card with rounded corners and a soft shadow below it.
  static test::PanelLook shadowedCard(float alpha) {
    test::PanelLook card;
    card.colour = {0.2f, 0.4f, 0.8f, alpha};
    card.cornerRadius = 40;
    card.shadowColour = {0, 0, 0, 0.6f};
    card.shadowOffset = {0, -14};
    card.shadowSoftness = 12;
    return card;
  }

  // White words with a dark outline, filling `on`.
  Text* outlinedLabel(GameObject* on, const char* words, float alpha) {
    GameObject* label = test::makeNode(world, on, "Label", {0, 0}, {0, 0});
    label->getComponent<RectTransform>()->stretch();
    Text* text = label->addComponent<Text>();
    text->text = words;
    text->fontSize = 56;
    text->colour = {1, 1, 1, alpha};
    text->outlineColour = {0.3f, 0.1f, 0, 1};
    text->outlineWidth = 2;
    return text;
  }

  World world;
  GameObject* canvas = nullptr;
};

// A main-menu card: a rounded panel with a shadow and a button labelled PLAY, over nothing.
TEST_F(UiRendererTest, DrawsPanelShadowButtonAndText) {
  panel("Panel", {400, 300}, {0, 100}, shadowedCard(1));
  test::PanelLook orange;
  orange.colour = {1, 0.6f, 0.1f, 1};
  orange.cornerRadius = 20;
  GameObject* button = panel("Play", {240, 90}, {0, -250}, orange);
  button->addComponent<Button>();
  Text* text = outlinedLabel(button, "PLAY", 1);

  test::TempFolder dir;
  const std::string path = dir.file("menu.png");
  ASSERT_TRUE(renderScreenshotWithUi(world, nullptr, kWidth, kHeight, path));
  const Picture img = Picture::loadFile(path);
  ASSERT_EQ(img.width(), kWidth);
  ASSERT_EQ(img.height(), kHeight);
  if (const char* keep = std::getenv("LANEHOLD_UI_SHOT")) img.savePng(keep);

  // Texts are now measured with the drawn font.
  UiSystem& ui = world.system<UiSystem>();
  EXPECT_EQ(&ui.fontMetrics(), &UiRenderer::fontMetrics());
  EXPECT_EQ(ui.screenSize(), glm::vec2(kWidth, kHeight));
  BillboardAtlas& atlas = BillboardAtlas::shared();
  if (atlas.fontLoaded()) {
    EXPECT_NEAR(text->preferredSize(ui).x, atlas.textWidth("PLAY") * 56, 0.5f);
  }

  // Panel: screen x 88..488, y 262..562.
  EXPECT_TRUE(near(img.pixel(288, 412), {51, 102, 204, 255})) << show(img.pixel(288, 412));
  EXPECT_TRUE(near(img.pixel(92, 300), {51, 102, 204, 255})) << "straight edge, inside";
  EXPECT_EQ(img.pixel(20, 20).a, 0) << "nothing drawn outside the interface";
  EXPECT_EQ(img.pixel(90, 264).a, 0) << "the rounded corner is cut away: " << show(img.pixel(90, 264));
  // The shadow falls below the panel, dark and half see-through, fading out further down.
  const glm::u8vec4 shade = img.pixel(288, 566);
  EXPECT_LT(shade.r, 10);
  EXPECT_GT(shade.a, 60);
  EXPECT_LT(shade.a, 200);
  EXPECT_LT(img.pixel(288, 585).a, shade.a / 2);
  EXPECT_EQ(img.pixel(288, 240).a, 0) << "no shadow above";

  // Button: screen x 168..408, y 717..807; the label's glyphs are white, with a dark rim,
  // and stay on the button.
  EXPECT_TRUE(near(img.pixel(175, 762), {255, 153, 26, 255})) << show(img.pixel(175, 762));
  if (!atlas.fontLoaded()) GTEST_SKIP() << "DejaVu Sans Bold is not installed: no glyphs to look at";
  int white = 0, dark = 0, whiteLeft = kWidth, whiteRight = 0;
  for (int y = 700; y < 830; ++y)
    for (int x = 150; x < 430; ++x) {
      const glm::u8vec4 c = img.pixel(x, y);
      if (near(c, {255, 255, 255, 255}, 8)) {
        ++white;
        whiteLeft = std::min(whiteLeft, x);
        whiteRight = std::max(whiteRight, x);
        EXPECT_TRUE(x > 168 && x < 408 && y > 717 && y < 807) << "glyph pixel off the button at " << x << ", " << y;
      }
      if (c.r < 110 && c.b < 40 && c.a == 255) ++dark;
    }
  EXPECT_GT(white, 1500) << "the word is drawn";
  EXPECT_GT(dark, 300) << "with its outline";
  // Centred: as much room on either side, within a couple of pixels.
  EXPECT_NEAR(whiteLeft - 168, 408 - whiteRight, 4);
  EXPECT_NEAR(whiteRight - whiteLeft, atlas.textWidth("PLAY") * 56, 12);
}

// Masks cut their children to the mask's rectangle, pies show the share asked for, sprites
// show their picture the right way up, and what the camera drew stays where the interface
// draws nothing.
TEST_F(UiRendererTest, ClipsToMasksCutsPiesAndKeepsTheWorld) {
  GameObject* cam = world.createObject("cam");
  Camera* camera = cam->addComponent<Camera>();
  camera->clear = CameraClear::Colour;
  camera->clearColour = Colour(0, 1, 0, 1);
  RenderScene::of(world).settings.fog = false;

  test::PanelLook look;
  look.mask = true;
  GameObject* window = panel("Window", {100, 100}, {-150, 300}, look);
  look = {};
  look.colour = {1, 0, 0, 1};
  panel("Big", {300, 300}, {0, 0}, look, window);
  look = {};
  look.colour = {0, 0, 1, 1};
  look.pieOrigin = 2;  // from the top
  look.pieFill = 0.25f;
  panel("Pie", {200, 200}, {100, -200}, look);
  // A sprite: red top half, white bottom half, drawn tinted yellow.
  Picture flag(8, 8, {255, 255, 255, 255});
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) flag.setPixel(x, y, {255, 0, 0, 255});
  UiRenderer* ui = UiRenderer::forCurrentContext();
  ui->setSpriteLookup([&](std::string_view name) { return name == "flag" ? &flag : nullptr; });
  look = {};
  look.colour = {1, 1, 0, 1};
  look.sprite = "flag";
  panel("Flag", {100, 100}, {-150, -300}, look);
  look.sprite = "missing";
  panel("Missing", {100, 100}, {150, 300}, look);

  const Picture img = renderToImageWithUi(world, camera, kWidth, kHeight);
  ui->setSpriteLookup(nullptr);
  ASSERT_FALSE(img.empty());
  const glm::u8vec4 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, yellow{255, 255, 0, 255};
  struct Probe {
    int x, y;
    glm::u8vec4 want;
    const char* what;
  };
  // Mask: screen x 88..188, y 162..262. Pie: centre (388, 712), radius 100. Flag: x 88..188,
  // y 762..862. Missing sprite: x 388..488, y 162..262.
  const Probe probes[] = {
      {138, 212, red, "inside the mask"},
      {92, 166, red, "the mask's corner"},
      {60, 212, green, "left of the mask"},
      {138, 290, green, "below the mask"},
      {20, 1000, green, "the camera's picture where no interface is"},
      {430, 660, blue, "the pie's first quarter (top to right, clockwise)"},
      {346, 660, green, "before the pie starts"},
      {430, 760, green, "past the share"},
      {346, 760, green, "the far quarter"},
      {138, 780, red, "the sprite's top half"},
      {138, 845, yellow, "its bottom half, tinted"},
      {438, 212, yellow, "a sprite with no picture: its colour"},
  };
  for (const Probe& p : probes) EXPECT_TRUE(near(img.pixel(p.x, p.y), p.want)) << p.what << ": " << show(img.pixel(p.x, p.y));
}

// Drawn as a layer ahead of the world and laid over it afterwards, the interface looks as it
// does drawn straight over the world: soft shadows, see-through panels and outlined text
// blend the same, and a box that moved since the last layer leaves nothing behind.
TEST_F(UiRendererTest, LaidOverAsALayerItMatchesTheInterfaceDrawnStraight) {
  GameObject* moving = panel("Card", {400, 300}, {0, -50}, shadowedCard(0.7f));
  outlinedLabel(moving, "WAVE 3", 0.9f);

  UiRenderer* ui = UiRenderer::forCurrentContext();
  RenderTexture target(kWidth, kHeight);
  auto drawTheWorld = [&] {  // what the world's camera would leave
    ASSERT_TRUE(target.bind());
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.9f, 0.5f, 0.2f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  };
  ASSERT_TRUE(ui->drawLayer(world, kWidth, kHeight));  // a frame before, with the card a little higher
  drawTheWorld();
  ui->compositeLayer(world, kWidth, kHeight);
  moving->getComponent<RectTransform>()->anchoredPosition = {0, -150};
  ASSERT_TRUE(ui->drawLayer(world, kWidth, kHeight));
  drawTheWorld();
  ui->compositeLayer(world, kWidth, kHeight);
  const Picture layered = target.readPixels();
  drawTheWorld();
  ASSERT_TRUE(ui->drawWorld(world, kWidth, kHeight));
  const Picture straight = target.readPixels();
  ASSERT_FALSE(layered.empty());
  ASSERT_FALSE(straight.empty());

  EXPECT_FALSE(near(straight.pixel(288, 662), {230, 128, 51, 255})) << "the card is drawn where it moved";
  int worst = 0, worstX = 0, worstY = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      for (int i = 0; i < 4; ++i)
        if (const int d = std::abs(int(layered.pixel(x, y)[i]) - int(straight.pixel(x, y)[i])); d > worst) {
          worst = d;
          worstX = x;
          worstY = y;
        }
  EXPECT_LE(worst, 2) << "at " << worstX << ", " << worstY << ": laid over " << show(layered.pixel(worstX, worstY))
                      << ", drawn straight " << show(straight.pixel(worstX, worstY));
}

// Sprites that are regions of one atlas show their own cell, not the neighbouring ones.
TEST_F(UiRendererTest, DrawsAtlasRegionsFromTheSharedLibrary) {
  auto sheet = std::make_shared<Picture>(16, 8, glm::u8vec4(255, 0, 0, 255));
  for (int y = 0; y < 8; ++y)
    for (int x = 8; x < 16; ++x) sheet->setPixel(x, y, {0, 0, 255, 255});
  SpriteLibrary& lib = SpriteLibrary::shared();
  lib.add("test_red", sheet, {0, 0, 8, 8});
  lib.add("test_blue", sheet, {8, 0, 8, 8});
  test::PanelLook look;
  look.sprite = "test_blue";
  panel("Blue", {100, 100}, {-150, 0}, look);
  look.sprite = "test_red";
  panel("Red", {100, 100}, {150, 0}, look);

  const Picture img = renderToImageWithUi(world, nullptr, kWidth, kHeight);
  ASSERT_FALSE(img.empty());
  // Blue: x 88..188, y 462..562; red: x 388..488.
  for (int x : {100, 138, 176}) EXPECT_TRUE(near(img.pixel(x, 512), {0, 0, 255, 255})) << x << ": " << show(img.pixel(x, 512));
  for (int x : {400, 438, 476}) EXPECT_TRUE(near(img.pixel(x, 512), {255, 0, 0, 255})) << x << ": " << show(img.pixel(x, 512));
}

}  // namespace
}  // namespace lh
