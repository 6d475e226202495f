// The battle's interface laid over the field as the window draws it, on the real content and
// through the player's taps: the layer keeps its pixels while the interface looks the same,
// and whatever changes (the energy figure after a placement, the bar refilling, the wave bar,
// buttons that pulse) is drawn again the frame it changes, so the picture laid over always
// matches the interface drawn straight over the same field.
// Skipped when the machine has no offscreen GL context.

#include "tests/game/startup/FlowFixture.h"

#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Picture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/EnergyManager.h"
#include "game/battle/Level.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Map.h"
#include "game/economy/ShopPreview.h"
#include "game/interface/GameplayUI.h"
#include "game/units/Turret.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace lh::test {
namespace {

constexpr int kWidth = 576, kHeight = 1024;

class InterfaceLayerTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    std::string why;
    if (!GraphicsContext::makeOffscreenCurrent(&why)) GTEST_SKIP() << "no GL context: " << why;
    ui = UiRenderer::forCurrentContext();
    ASSERT_NE(ui, nullptr);
    target = std::make_unique<RenderTexture>(kWidth, kHeight);
  }
  void TearDown() override {
    target.reset();
    FlowFixture::TearDown();
  }
  World& world() { return game->world(); }

  // What the world's camera would leave: a plain field colour is enough to show the blend.
  void drawTheField() {
    ASSERT_TRUE(target->bind());
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.35f, 0.55f, 0.3f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // The frame as the window draws it: the layer first, the field, then the layer over it.
  Picture layered() {
    EXPECT_TRUE(ui->drawLayer(world(), kWidth, kHeight));
    redrawn = ui->stats().redrawnPixels;
    drawTheField();
    ui->compositeLayer(world(), kWidth, kHeight);
    return target->readPixels();
  }
  // The same moment with the interface drawn straight over the field.
  Picture straight() {
    drawTheField();
    EXPECT_TRUE(ui->drawWorld(world(), kWidth, kHeight));
    return target->readPixels();
  }
  // The largest difference of any channel of any pixel, and where, as a message.
  static std::string worstDifference(const Picture& a, const Picture& b, int* worst) {
    *worst = 0;
    int wx = 0, wy = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        for (int i = 0; i < 4; ++i)
          if (const int d = std::abs(int(a.pixel(x, y)[i]) - int(b.pixel(x, y)[i])); d > *worst) {
            *worst = d;
            wx = x;
            wy = y;
          }
    return fmt::format("at {}, {}", wx, wy);
  }
  void expectMatchesStraight(const Picture& shown, const std::string& when) {
    const Picture drawn = straight();
    ASSERT_FALSE(shown.empty());
    ASSERT_FALSE(drawn.empty());
    int worst = 0;
    const std::string where = worstDifference(shown, drawn, &worst);
    EXPECT_LE(worst, 2) << when << ": the laid-over interface differs from the one drawn straight " << where;
  }

  std::string energyShown() {
    auto* menu = UIController::Instance()->GetMenu<GameplayUI>(MenuName::Gameplay);
    Text* t = menu ? menu->energyText.get() : nullptr;
    return t ? t->text : std::string();
  }
  // The ground in front of the turret, on screen, where a player puts a unit.
  glm::vec2 fieldSpot() {
    LevelManager* levels = LevelManager::Instance();
    Level* l = levels && levels->map() ? levels->map()->curLv.get() : nullptr;
    Turret* t = l ? l->curTurret.get() : nullptr;
    Camera* camera = RenderScene::of(world()).mainCamera();
    if (!t || !camera) return glm::vec2(-1);
    glm::vec3 forward = l->lvDirection;
    forward.y = 0;
    const glm::vec3 s = camera->worldToScreenPoint(t->transform().position() + glm::normalize(forward) * 5.0f);
    return {s.x, s.y};
  }
  // A quick tap there, as the window passes it on, and the frame that answers it.
  void tapTheField() {
    const glm::vec2 at = fieldSpot();
    ASSERT_GE(at.x, 0);
    Input& input = Input::of(world());
    input.beginFrame();
    input.pointerDown(at);
    input.pointerUp(at);
    world().frame(Autoplay::kFrameSeconds);
    input.beginFrame();
  }

  UiRenderer* ui = nullptr;
  std::unique_ptr<RenderTexture> target;
  int64_t redrawn = 0;  // pixels of the layer drawn afresh by the last layered()
};

TEST_F(InterfaceLayerTest, TheLayerIsKeptWhileTheInterfaceLooksTheSameAndRedrawnWhereItChanges) {
  bootAt(0);
  ASSERT_TRUE(home());
  world().system<UiSystem>().setScreenSize({kWidth, kHeight});
  ASSERT_TRUE(tap("PlayButton"));
  world().stepSeconds(1);  // the battle screen slides in

  const Picture first = layered();
  EXPECT_EQ(redrawn, int64_t(kWidth) * kHeight) << "a new layer is drawn whole";
  expectMatchesStraight(first, "the first frame");
  // The cards' portraits were baked on the way, one after the other, into one atlas: the
  // next layer draws them from its latest copy.
  layered();
  const Picture again = layered();
  EXPECT_EQ(redrawn, 0) << "nothing changed: nothing is drawn again";
  expectMatchesStraight(again, "a frame with nothing new");

  // A unit placed: the energy figure drops, and the layer shows the new figure.
  const std::string before = energyShown();
  const int energy = EnergyManager::Instance()->CurrentEnergy();
  tapTheField();
  ASSERT_LT(EnergyManager::Instance()->CurrentEnergy(), energy) << "the tap placed a unit";
  ASSERT_NE(energyShown(), before);
  const Picture placed = layered();
  EXPECT_GT(redrawn, 0);
  EXPECT_LT(redrawn, int64_t(kWidth) * kHeight / 2) << "only what changed is drawn again";
  expectMatchesStraight(placed, "after the placement");

  // Every frame of the battle that follows (the bar refills, the bot places more, the waves
  // come), the layer shows what the interface shows.
  game->bot().beginBattle(world());
  for (int frame = 0; frame < 40; ++frame) {
    game->bot().beforeFrame(world());
    world().frame(Autoplay::kFrameSeconds);
    expectMatchesStraight(layered(), fmt::format("frame {} of the battle", frame));
    if (HasFailure()) break;
  }
}

// The shop's unit turns on its stage, drawn by a camera into a picture the interface shows:
// that part of the layer is drawn again every frame, though nothing else about it moves.
TEST_F(InterfaceLayerTest, TheShopsTurningUnitIsDrawnAgainEveryFrame) {
  bootAt(0);
  ASSERT_TRUE(home());
  world().system<UiSystem>().setScreenSize({kWidth, kHeight});
  ASSERT_TRUE(tap("ShopButton"));
  ASSERT_TRUE(until(MenuName::Shop, 2));
  world().stepSeconds(1);
  ShopPreview* preview = world().findObjectOfType<ShopPreview>();
  ASSERT_TRUE(preview && preview->unitImg && preview->unitImg->gameObject().activeInHierarchy());
  const UiRect stage = preview->unitImg->gameObject().getComponent<RectTransform>()->screenRect();

  // A frame as the window draws it: the cameras that draw into pictures first.
  auto frame = [&] {
    world().frame(Autoplay::kFrameSeconds);
    renderToImage(world(), nullptr, 8, 8);
    return layered();
  };
  frame();
  Picture last = frame();
  for (int i = 0; i < 6; ++i) {
    const Picture shown = frame();
    expectMatchesStraight(shown, fmt::format("frame {} in the shop", i));
    EXPECT_GT(redrawn, 0) << "frame " << i;
    int changed = 0;
    for (int y = int(stage.y); y < int(stage.bottom()); ++y)
      for (int x = int(stage.x); x < int(stage.right()); ++x)
        if (shown.pixel(x, y) != last.pixel(x, y)) ++changed;
    EXPECT_GT(changed, 50) << "frame " << i << ": the unit turned on the screen";
    last = shown;
  }
}

}  // namespace
}  // namespace lh::test
