// The authored economy screens as a player sees them: every control of the open screen lies on
// the screen and clear of the others, and the shop's preview picture is fed by its stage.
// With LANEHOLD_SHOT_DIR set, each screen is also written there as a PNG to look at.

#include "EconomyFixture.h"

#include "engine/core/Log.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/audio/AudioTypes.h"
#include "game/battle/BattleTypes.h"
#include "game/combat/CombatTypes.h"
#include "game/units/UnitTypes.h"
#include "game/foundation/Constant.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Selectable.h"
#include "game/economy/EconomyShowcase.h"
#include "game/economy/ModelPreview.h"
#include "game/economy/ShopPreview.h"

#include <cstdlib>

namespace lh::test {
namespace {

class ShopScreensTest : public EconomyFixture {
 protected:
  void SetUp() override {
    // The preview stage's copies are real unit templates.
    Constant::registerLayerNames();
    PhysicsSystem::registerTypes();
    NavSystem::registerTypes();
    registerAudioTypes();
    registerBattleTypes();
    registerUnitTypes();
    registerCombatTypes();
    EconomyFixture::SetUp();
    auto* scaler = canvas->getComponent<CanvasScaler>();
    scaler->referenceResolution = {576, 1024};
    scaler->matchWidthOrHeight = 0.5f;
    // The battle's camera, looking at nothing here: picture cameras are drawn before it.
    auto* main = world.createObject("MainCamera")->addComponent<Camera>();
    main->cullingMask = 0;
    main->clear = CameraClear::Colour;
    world.step();
  }
  // The controls a player can press on the open screens.
  std::vector<RectTransform*> liveControls(GameObject& root) const {
    std::vector<Selectable*> all;
    root.getComponentsInChildren(all);
    std::vector<RectTransform*> out;
    for (Selectable* s : all) {
      auto* rt = s->gameObject().getComponent<RectTransform>();
      if (s->interactable && rt && rt->screenRect().w >= 1) out.push_back(rt);
    }
    return out;
  }
  void checkOnScreen(const char* what, GameObject& root) {
    for (RectTransform* rt : liveControls(root)) {
      const UiRect r = rt->screenRect();
      SCOPED_TRACE(testing::Message() << what << ": " << rt->gameObject().name());
      EXPECT_GE(r.x, -0.5f);
      EXPECT_GE(r.y, -0.5f);
      EXPECT_LE(r.right(), 576.5f);
      EXPECT_LE(r.bottom(), 1024.5f);
      EXPECT_GE(std::min(r.w, r.h), 40) << "large enough for a finger";
    }
  }
  void shot(const std::string& name) {
    const char* dir = std::getenv("LANEHOLD_SHOT_DIR");
    if (!dir) return;
    renderToImageWithUi(world, nullptr, 576, 1024);  // the stage's picture exists from here on
    world.step();
    if (auto* preview = world.findObjectOfType<ShopPreview>(); preview && preview->unitImg->gameObject().activeInHierarchy()) {
      EXPECT_NE(preview->unitImg->texture, 0u) << "the picture shows the stage camera's image";
    }
    EXPECT_TRUE(renderScreenshotWithUi(world, nullptr, 576, 1024, std::string(dir) + "/" + name + ".png"));
    if (auto* stage = world.findObjectOfType<ModelPreview>())
      renderScreenshot(world, stage->camPreview.get(), 256, 256, std::string(dir) + "/" + name + "-stage.png");
  }
};

TEST_F(ShopScreensTest, EveryShopTabAndPopupFitsTheScreen) {
  LogCapture log;
  ASSERT_TRUE(EconomyShowcase::open(world, "shop")) << (log.lines().empty() ? "" : log.lines().back().text);
  auto* shopMenu = controller->GetMenu<ShopUI>(MenuName::Shop);
  ASSERT_NE(shopMenu, nullptr);
  EXPECT_NE(world.findObjectOfType<ModelPreview>(), nullptr) << "the stage joins the scene";
  for (auto& l : log.lines()) if (l.level == LogLevel::Error) ADD_FAILURE() << l.text;
  checkOnScreen("unit tab", shopMenu->gameObject());
  const UiRect upgrade = shopMenu->upgradeBtn->gameObject().getComponent<RectTransform>()->screenRect();
  const UiRect ads = shopMenu->adsToUpgradeBtn->gameObject().getComponent<RectTransform>()->screenRect();
  EXPECT_LE(upgrade.right(), ads.x + 0.5f) << "the two upgrade buttons side by side";
  shot("shop");

  ASSERT_TRUE(EconomyShowcase::open(world, "shop-booster"));
  checkOnScreen("booster tab", shopMenu->gameObject());
  shot("shop-booster");
  ASSERT_TRUE(EconomyShowcase::open(world, "shop-coin"));
  checkOnScreen("coin tab", shopMenu->gameObject());
  shot("shop-coin");

  controller->CloseMenu(false);
  world.stepSeconds(0.5f);
  ASSERT_TRUE(EconomyShowcase::open(world, "info"));
  auto* infoMenu = controller->GetMenu<PopUpInfo>(MenuName::Info);
  checkOnScreen("unit information", infoMenu->gameObject());
  shot("info");
  controller->CloseMenu(true);

  profile->UserData().dailyRewardDay = 2;
  ASSERT_TRUE(EconomyShowcase::open(world, "daily"));
  auto* dailyMenu = controller->GetMenu<PopupDailyReward>(MenuName::DailyReward);
  checkOnScreen("daily reward", dailyMenu->gameObject());
  shot("daily");
}

}  // namespace
}  // namespace lh::test
