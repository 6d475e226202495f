/*
 * Makes the interface's component types and their actions known by name to the engine.
 * registerInterfaceTypes first registers the engine's own interface types, then the game's
 * components, then binds action names to methods. An action receives its argument as text: the
 * `action` helper ignores it for methods without parameters, while the lambdas turn it into a flag
 * or a number before calling the method. A renamed action no longer matches whatever refers to it
 * by the old text.
 */
#include "game/interface/InterfaceTypes.h"

#include "engine/core/Log.h"
#include "engine/ui/UiActions.h"
#include "engine/ui/UiTypes.h"
#include "game/interface/BoosterItemUI.h"
#include "game/interface/CanvasAdapter.h"
#include "game/interface/CoinEffect.h"
#include "game/interface/EnergyEffect.h"
#include "game/interface/LoseScene.h"
#include "game/interface/MainMenuUI.h"
#include "game/interface/PopUpRewards.h"
#include "game/interface/SpinRewardItem.h"
#include "game/interface/SpinWheel.h"
#include "game/interface/TravellingCanvas.h"
#include "game/interface/WinScene.h"
#include "game/interface/EventHandler.h"
#include "game/interface/ExtendButton.h"
#include "game/interface/GameplayUI.h"
#include "game/interface/LandscapeLayout.h"
#include "game/interface/MapUIProgress.h"
#include "game/interface/PlacementHint.h"
#include "game/interface/NoticeController.h"
#include "game/interface/NoticeText.h"
#include "game/interface/PopUpSetting.h"
#include "game/interface/PopupRateUs.h"
#include "game/interface/SelfVibrato.h"
#include "game/interface/SwitchButton.h"
#include "game/interface/ToggleDropDownButton.h"
#include "game/interface/UIController.h"
#include "game/interface/UIShower.h"

#include <charconv>

namespace lh {
namespace {

// Binds a method that takes no parameters and returns nothing. The method pointer is copied into
// the lambda, and any argument text given with the action is ignored. Methods with parameters need
// a direct define with a lambda that converts the text.
template <class T>
void action(const char* name, void (T::*fn)()) {
  UiActions::define<T>(name, [fn](T& c, const std::string&) { (c.*fn)(); });
}

// An action's argument as a whole number; `fallback` (with a warning) when it is not one.
int intArgument(const std::string& arg, int fallback) {
  int v = fallback;
  // The end pointer is checked as well as the error code, because from_chars stops quietly at the
  // first character that does not fit: "3x" reads 3 without an error. Empty text, a leading space
  // and a leading plus sign are refused too.
  auto [p, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), v);
  if (ec != std::errc() || p != arg.data() + arg.size()) {
    log::warn("Interface action argument \"{}\" is not a whole number", arg);
    // Returns `fallback` and not `v`, since `v` may already hold the digits read before the bad
    // character.
    return fallback;
  }
  return v;
}

}  // namespace

// Safe to call repeatedly: later calls return at once. The flag is a plain bool set before the
// work starts, so a nested call also returns early, and calls from several threads at once are not
// guarded against. A new component needs a line in the type list, plus an action line for each
// method to be reached by name.
void registerInterfaceTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  registerUiTypes();

  TypeInfo::registerType<MenuBase>();
  TypeInfo::registerType<UIScene>();
  TypeInfo::registerType<PopUp>();
  TypeInfo::registerType<UIController>();
  TypeInfo::registerType<ExtendButton>();
  TypeInfo::registerType<SwitchButton>();
  TypeInfo::registerType<ToggleDropDownButton>();
  TypeInfo::registerType<UIShower>();
  TypeInfo::registerType<EventHandler>();
  TypeInfo::registerType<NoticeController>();
  TypeInfo::registerType<NoticeText>();
  TypeInfo::registerType<PopUpSetting>();
  TypeInfo::registerType<PopupRateUs>();
  TypeInfo::registerType<Star>();
  TypeInfo::registerType<SelfScale>();
  TypeInfo::registerType<SelfVibrato>();
  TypeInfo::registerType<CanvasAdapter>();
  TypeInfo::registerType<GameplayUI>();
  TypeInfo::registerType<UnitButton>();
  TypeInfo::registerType<BoosterItemUI>();
  TypeInfo::registerType<WarningItem>();
  TypeInfo::registerType<MapUIProgress>();
  TypeInfo::registerType<PlacementHint>();
  TypeInfo::registerType<LandscapeLayout>();
  TypeInfo::registerType<MainMenuUI>();
  TypeInfo::registerType<TravellingCanvas>();
  TypeInfo::registerType<CoinEffect>();
  TypeInfo::registerType<EnergyEffect>();
  TypeInfo::registerType<WinScene>();
  TypeInfo::registerType<LoseScene>();
  TypeInfo::registerType<PopUpRewards>();
  TypeInfo::registerType<SpinWheel>();
  TypeInfo::registerType<SpinRewardItem>();

  // Menus.
  action<UIController>("ShowMainMenu", &UIController::ShowMainMenu);
  action<UIController>("ShowShopScene", &UIController::ShowShopScene);
  action<UIController>("ShowPopupDailyReward", &UIController::ShowPopupDailyReward);
  action<UIController>("ShowInfoPopup", &UIController::ShowInfoPopup);
  action<UIController>("CloseAllMenus", &UIController::CloseAllMenus);
  // Anything other than the exact text "false" counts as true, including an empty argument, so
  // "False" also closes with true.
  UiActions::define<UIController>("CloseMenu", [](UIController& c, const std::string& a) { c.CloseMenu(a != "false"); });
  UiActions::define<UIController>("ShowPopupSetting",
                                  [](UIController& c, const std::string& a) { c.ShowPopupSetting(a != "false"); });
  // The default is the other way round from CloseMenu and ShowPopupSetting: just the exact text
  // "true" gives true, and an empty argument gives false.
  UiActions::define<UIController>("ShowRateUs", [](UIController& c, const std::string& a) { c.ShowRateUs(a == "true"); });
  UiActions::define<MenuBase>("Show", [](MenuBase& m, const std::string&) { m.Show(); });
  UiActions::define<MenuBase>("Hide", [](MenuBase& m, const std::string&) { m.Hide(); });

  // Widgets.
  action<SwitchButton>("ToggleOn", &SwitchButton::ToggleOn);
  action<SwitchButton>("ToggleOff", &SwitchButton::ToggleOff);
  action<ToggleDropDownButton>("Toggle", &ToggleDropDownButton::Toggle);
  // A bad argument falls back to the index already current, so it does not switch to another
  // entry.
  UiActions::define<UIShower>("SingleShow",
                              [](UIShower& s, const std::string& a) { s.SingleShowIndex(intArgument(a, s.currentIndex)); });
  // The text is handed on unchanged, so its meaning is left to the handler.
  UiActions::define<EventHandler>("OnClick", [](EventHandler& e, const std::string& a) { e.OnClick(a); });

  // Settings.
  action<PopUpSetting>("OnClickClose", &PopUpSetting::OnClickClose);
  action<PopUpSetting>("OnClickRate", &PopUpSetting::OnClickRate);
  action<PopUpSetting>("OnClickHome", &PopUpSetting::OnClickHome);
  action<PopUpSetting>("OnClickGDPR", &PopUpSetting::OnClickGDPR);
  action<PopUpSetting>("OnClickReset", &PopUpSetting::OnClickReset);
  // On and off are separate actions without an argument, here and for SwitchButton, so the one who
  // triggers them chooses the state.
  action<PopUpSetting>("SoundOn", &PopUpSetting::SoundOn);
  action<PopUpSetting>("SoundOff", &PopUpSetting::SoundOff);
  action<PopUpSetting>("VibrationOn", &PopUpSetting::VibrationOn);
  action<PopUpSetting>("VibrationOff", &PopUpSetting::VibrationOff);
  action<PopUpSetting>("BgmOn", &PopUpSetting::BgmOn);
  action<PopUpSetting>("BgmOff", &PopUpSetting::BgmOff);

  // Rating.
  UiActions::define<PopupRateUs>("OnClickStar", [](PopupRateUs& p, const std::string& a) { p.OnClickStar(intArgument(a, 0)); });
  action<PopupRateUs>("Rate", &PopupRateUs::Rate);
  action<PopupRateUs>("Close", &PopupRateUs::Close);

  // Gameplay screen.
  action<GameplayUI>("ClickSpeedUp", &GameplayUI::ClickSpeedUp);
  action<GameplayUI>("ResetEnergy", &GameplayUI::ResetEnergy);
  action<GameplayUI>("ClickPause", &GameplayUI::ClickPause);
  action<GameplayUI>("WarningAtPortal", &GameplayUI::WarningAtPortal);
  // A bad argument selects tier 0, the first entry of speedUps, which is factor 1 by default.
  // ClickSpeedUp is bound separately and takes no tier.
  UiActions::define<GameplayUI>("SpeedUp", [](GameplayUI& g, const std::string& a) { g.SpeedUp(intArgument(a, 0)); });
  action<UnitButton>("OnClickUnit", &UnitButton::OnClickUnit);
  action<BoosterItemUI>("OnClick", &BoosterItemUI::OnClick);
  action<BoosterItemUI>("OnAdsClick", &BoosterItemUI::OnAdsClick);
  action<WarningItem>("ActiveWarning", &WarningItem::ActiveWarning);

  // Main menu.
  action<MainMenuUI>("OnClickPlay", &MainMenuUI::OnClickPlay);
  action<MainMenuUI>("OnClickShop", &MainMenuUI::OnClickShop);
  action<MainMenuUI>("OnClickSetting", &MainMenuUI::OnClickSetting);
  action<MainMenuUI>("OnClickDailyReward", &MainMenuUI::OnClickDailyReward);

  // Win and lose screens, the wheel and the reward panel.
  action<WinScene>("OnClickSpin", &WinScene::OnClickSpin);
  action<WinScene>("OnClickSpinX2", &WinScene::OnClickSpinX2);
  // PopUpSetting has an action of this name as well; the type given to the helper tells the two
  // apart. The same holds for OnClickWatchAgain on the win and lose screens.
  action<WinScene>("OnClickHome", &WinScene::OnClickHome);
  action<WinScene>("OnClickWatchAgain", &WinScene::OnClickWatchAgain);
  action<SpinWheel>("TakeAll", &SpinWheel::TakeAll);
  action<LoseScene>("OnClickAgain", &LoseScene::OnClickAgain);
  action<LoseScene>("OnSkipLevel", &LoseScene::OnSkipLevel);
  action<LoseScene>("Restart", &LoseScene::Restart);
  action<LoseScene>("OnClickWatchAgain", &LoseScene::OnClickWatchAgain);
  action<PopUpRewards>("ClaimX2", &PopUpRewards::ClaimX2);
  action<PopUpRewards>("OnClose", &PopUpRewards::OnClose);
}

}  // namespace lh
