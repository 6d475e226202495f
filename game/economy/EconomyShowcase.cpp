/*
 * Adds the economy screens to a world that has a menu controller, then opens the one asked for.
 * attach registers the component types, places the preview stage and adds the menus; open calls
 * attach first, so it also works on a world not yet prepared. Both drive the world directly, and
 * open advances its frames.
 */
#include "game/economy/EconomyShowcase.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/ContentLoader.h"
#include "game/economy/EconomyTypes.h"
#include "game/economy/ModelPreview.h"
#include "game/economy/ShopUI.h"
#include "game/interface/UIController.h"

namespace lh {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

bool addMenu(World& world, UIController& controller, MenuName name, const char* layout) {
  if (controller.GetMenu(name)) return true;
  ContentError error;
  GameObject* tmpl = world.system<ContentLoader>().getTemplate(world, layout, &error);
  if (!tmpl) {
    log::error("{} cannot be loaded: {}", layout, error.text());
    return false;
  }
  GameObject* copy = world.instantiate(*tmpl, &controller.transform(), true);
  MenuBase* menu = nullptr;
  if (copy)
    for (const auto& c : copy->components())
      if (auto* m = dynamic_cast<MenuBase*>(c.get())) menu = m;
  // Only components on the copy's root object are searched, so a menu placed on a child does not
  // count.
  if (!menu) {
    log::error("{} holds no menu", layout);
    return false;
  }
  controller._menus.push_back(menu);
  menu->OnStart();
  return true;
}

}  // namespace

bool EconomyShowcase::attach(World& world) {
  // Types are registered before any layout is loaded, because the layouts are built from these
  // components.
  registerEconomyTypes();
  UIController* controller = world.findObjectOfType<UIController>();
  if (!controller) {
    log::error("The shop cannot be shown: the world has no menu controller");
    return false;
  }
  // A missing stage only costs the preview and is logged as a warning; the menus below are still
  // added.
  if (!world.findObjectOfType<ModelPreview>()) {
    ContentError error;
    if (GameObject* stage = world.system<ContentLoader>().getTemplate(world, "UI_ShopStage", &error))
      world.instantiate(*stage);
    else
      log::warn("The shop's preview stage cannot be loaded: {}", error.text());
  }
  // The chain stops at the first menu that fails. Those already added stay, and a later call goes
  // past them.
  return addMenu(world, *controller, MenuName::Shop, "UI_Shop") &&
         addMenu(world, *controller, MenuName::Info, "UI_PopUpInfo") &&
         addMenu(world, *controller, MenuName::DailyReward, "UI_DailyReward");
}

bool EconomyShowcase::open(World& world, const std::string& what) {
  if (!attach(world)) return false;
  // No null test is needed here, as attach has just succeeded and that requires a controller.
  UIController* controller = world.findObjectOfType<UIController>();
  if (what == "daily") {
    controller->ShowPopupDailyReward();
  } else {
    controller->ShowShopScene();
    world.frame(kFrame);  // the shop's first frame builds the unit tab
    auto* shop = controller->GetMenu<ShopUI>(MenuName::Shop);
    if (!shop) return false;
    if (what == "shop-booster") shop->OnClickBoosterTab();
    if (what == "shop-coin") shop->OnClickCoinTab();
    if (what == "info") controller->ShowInfoPopup();
  }
  // 90 frames of 1/60 second make 1.5 seconds of game time for the animations.
  for (int i = 0; i < 90; ++i) world.frame(kFrame);
  return true;
}

}  // namespace lh
