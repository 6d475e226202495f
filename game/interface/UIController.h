#pragma once
// UIController: the menus of the game scene and the stack of those open. A menu is shown on
// top of the others or in place of the top one, the top one is closed, and every screen has
// its named operation for the rest of the game. It also picks the popup that greets the
// player on the main menu (the daily reward when it is ready, else the rating request when
// due), and holds that greeting back while the consent question is open, so the two come one
// after the other. The menus live in the scene; the controller only refers to them. A scene
// service.

#include "engine/core/TypeInfo.h"
#include "game/foundation/Singleton.h"
#include "game/interface/MenuBase.h"

#include <functional>
#include <vector>

namespace lh {

class PlayerProfile;
struct RewardData;

class UIController : public Singleton<UIController> {
  LH_COMPONENT(UIController, Component)

 public:
  std::vector<Ref<MenuBase>> _menus;      // every menu of the scene, authored
  std::vector<Ref<MenuBase>> menuStack;   // open menus, the top last; created empty

  static void describe(FieldTable<UIController>& f) { f.field("_menus", &UIController::_menus); }

  // The first registered menu with this id; nullptr when none is.
  MenuBase* GetMenu(MenuName name) const;
  template <class T>
  T* GetMenu(MenuName name) const {
    return dynamic_cast<T*>(GetMenu(name));
  }
  // Pushes `menu` and opens it, after closing and popping the top one when `hidePrevious`;
  // the menu is then drawn above its siblings.
  void ShowMenu(MenuBase* menu, bool hidePrevious);
  // Pops and closes the top menu; opens the one beneath again when `showPrevious`.
  void CloseMenu(bool showPrevious);
  void CloseAllMenus();
  MenuBase* TopMenu() const;

  void ShowMainMenu();
  // The Rewards popup prepared by `init` (the reward panel's own set-up), then shown on top.
  void ShowPopupReward(const std::function<void(MenuBase&)>& init);
  void ShowRateUs(bool hidePrevious);
  void ShowShopScene();
  void ShowGameplayUI();
  void ShowWinScene();
  void ShowLoseScene();
  void ShowPopupSetting(bool isHome);
  void ShowPopupDailyReward();
  void ShowInfoPopup();

  // Every menu set up, then the main menu.
  void start() override;
  // The held-back daily reward, once the consent question has been answered.
  void update() override;

 private:
  // Shows the named menu; a name no menu carries is logged and skipped.
  void ShowNamed(MenuName name, bool hidePrevious);
  // The consent question is on screen (it is drawn above every menu).
  bool ConsentAsking() const;

  bool dailyRewardHeld_ = false;  // the daily reward waits for the consent question
  PlayerProfile* profile() const;
};

}  // namespace lh
