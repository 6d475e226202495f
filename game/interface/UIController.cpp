/*
 * Runs the game scene's menus as a stack whose last entry is the top one. The named Show methods
 * find a menu by id in _menus and end in ShowMenu, which does the pushing; CloseMenu does the
 * popping. start sets the menus up and opens the main menu, which may bring a greeting popup with
 * it. From then on update moves the daily reward out of the way of the consent question, with
 * dailyRewardHeld_ remembering that a reward is still owed.
 */
#include "game/interface/UIController.h"

#include "engine/core/Log.h"
#include "game/data/PlayerProfile.h"
#include "game/interface/MenuServices.h"
#include "game/services/ConsentDialog.h"
#include "game/services/OstrelBridge.h"
#include "game/interface/PopUpSetting.h"
#include "game/interface/PopupRateUs.h"

namespace lh {

LH_DEFINE_COMPONENT(UIController)

MenuBase* UIController::GetMenu(MenuName name) const {
  for (auto& m : _menus)
    if (MenuBase* menu = m.get(); menu && menu->id() == name) return menu;
  return nullptr;
}

MenuBase* UIController::TopMenu() const {
  // Searches from the end and passes over references that no longer lead to a menu, so the result
  // may lie below the last entry.
  for (auto it = menuStack.rbegin(); it != menuStack.rend(); ++it)
    if (MenuBase* m = it->get()) return m;
  return nullptr;
}

void UIController::ShowMenu(MenuBase* menu, bool hidePrevious) {
  if (!menu) return;
  if (hidePrevious && !menuStack.empty()) {
    Ref<MenuBase> top = menuStack.back();
    // A replaced menu leaves the stack for good, so closing the new one later uncovers what lay
    // beneath the replaced one.
    menuStack.pop_back();
    if (MenuBase* t = top.get()) t->Off();
  }
  menuStack.push_back(menu);
  menu->On();
  menu->transform().setAsLastSibling();
}

void UIController::CloseMenu(bool showPrevious) {
  if (menuStack.empty()) return;
  Ref<MenuBase> top = menuStack.back();
  // Popped before Off runs, so TopMenu called from there already gives the menu beneath.
  menuStack.pop_back();
  if (MenuBase* t = top.get()) {
    log::info("{} closed", t->gameObject().name());
    t->Off();
  }
  if (showPrevious && !menuStack.empty())
    if (MenuBase* under = menuStack.back().get()) under->On();
}

// Each round reopens the menu beneath and the next round closes it again, so lower menus get an On
// and an Off on the way out.
void UIController::CloseAllMenus() {
  while (!menuStack.empty()) CloseMenu(true);
}

PlayerProfile* UIController::profile() const { return PlayerProfile::Instance(); }

void UIController::ShowNamed(MenuName name, bool hidePrevious) {
  MenuBase* menu = GetMenu(name);
  if (!menu) {
    log::warn("There is no {} menu in the scene", enumName(name));
    return;
  }
  ShowMenu(menu, hidePrevious);
}

void UIController::ShowMainMenu() {
  MenuBase* mainMenu = GetMenu(MenuName::MainMenu);
  if (!mainMenu) {
    // No greeting either: a popup must not open over nothing.
    log::warn("There is no {} menu in the scene", enumName(MenuName::MainMenu));
    return;
  }
  ShowMenu(mainMenu, true);
  PlayerProfile* p = profile();
  if (!p) return;
  // A ready daily reward ends the method whether shown or held, so the rating request cannot open
  // on top of it.
  if (p->IsDailyRewardReady()) {
    if (ConsentAsking()) dailyRewardHeld_ = true;
    else ShowPopupDailyReward();
    return;
  }
  const auto& data = p->UserData();
  // Due at progress 3, 6, 9 and so on until the player has rated; the test above 0 is needed
  // because 0 % 3 is 0 too.
  if (!data.hasRate && data.currentProgress > 0 && data.currentProgress % 3 == 0) ShowRateUs(false);
}

void UIController::ShowPopupReward(const std::function<void(MenuBase&)>& init) {
  MenuBase* menu = GetMenu(MenuName::Rewards);
  if (!menu) {
    log::warn("There is no {} menu in the scene", enumName(MenuName::Rewards));
    return;
  }
  // The set-up runs before the menu is pushed and opened, so On already finds the reward in place.
  if (init) init(*menu);
  ShowMenu(menu, false);
}

void UIController::ShowRateUs(bool hidePrevious) {
  if (auto* rate = GetMenu<PopupRateUs>(MenuName::RateUs)) {
    OstrelBridge* bridge = world().findObjectOfType<OstrelBridge>();
    rate->Init(bridge && bridge->GetCoinRate);
  }
  ShowNamed(MenuName::RateUs, hidePrevious);
}

void UIController::ShowShopScene() { ShowNamed(MenuName::Shop, false); }
void UIController::ShowGameplayUI() { ShowNamed(MenuName::Gameplay, true); }
void UIController::ShowWinScene() { ShowNamed(MenuName::Win, true); }
void UIController::ShowLoseScene() { ShowNamed(MenuName::Lose, true); }
void UIController::ShowInfoPopup() { ShowNamed(MenuName::Info, false); }

void UIController::ShowPopupSetting(bool isHome) {
  if (auto* setting = GetMenu<PopUpSetting>(MenuName::Setting)) setting->Init(isHome);
  ShowNamed(MenuName::Setting, false);
}

void UIController::ShowPopupDailyReward() {
  MenuServices::PlaySound(UISound::DailyRewardOn);
  ShowNamed(MenuName::DailyReward, false);
}

bool UIController::ConsentAsking() const {
  for (const ConsentDialog* d : world().findObjectsOfType<ConsentDialog>())
    if (d->asking()) return true;
  return false;
}

void UIController::update() {
  MenuBase* top = TopMenu();
  // Nothing to do unless a reward is held or on top.
  if (!dailyRewardHeld_ && !(top && top->id() == MenuName::DailyReward)) return;
  if (ConsentAsking()) {
    // The question came while the reward was up: the reward steps aside until it is answered.
    if (top && top->id() == MenuName::DailyReward) {
      CloseMenu(true);
      dailyRewardHeld_ = true;
    }
    return;
  }
  if (!dailyRewardHeld_) return;
  // Cleared before the checks below: if one of them fails, the held reward is dropped and not
  // tried again next frame.
  dailyRewardHeld_ = false;
  // Only over the main menu it was held for, and only while the reward is still due.
  PlayerProfile* p = profile();
  top = TopMenu();
  if (p && p->IsDailyRewardReady() && top && top->id() == MenuName::MainMenu) ShowPopupDailyReward();
}

void UIController::start() {
  // Every menu gets OnStart before the first one is opened by ShowMainMenu.
  for (auto& m : _menus)
    if (MenuBase* menu = m.get()) menu->OnStart();
  ShowMainMenu();
}

}  // namespace lh
