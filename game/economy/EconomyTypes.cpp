/*
 * Registers the economy's components and connects action names to their methods, so that layouts
 * can refer to both by name. The interface and animation types are registered first, then the
 * economy's own, then the actions. A flag lets the work run once, however often it is asked for.
 */
#include "game/economy/EconomyTypes.h"

#include "engine/anim/AnimTypes.h"
#include "engine/ui/UiActions.h"
#include "game/economy/DailyRewardItemUI.h"
#include "game/economy/InfoPanel.h"
#include "game/economy/LevelNumUI.h"
#include "game/economy/ModelPreview.h"
#include "game/economy/OnlineReward.h"
#include "game/economy/OnlineRewardUI.h"
#include "game/economy/PopUpInfo.h"
#include "game/economy/PopupDailyReward.h"
#include "game/economy/PreviewInteractive.h"
#include "game/economy/ShopPreview.h"
#include "game/economy/ShopUI.h"
#include "game/economy/UpgradeItemUI.h"
#include "game/interface/InterfaceTypes.h"

namespace lh {
namespace {

template <class T>
void action(const char* name, void (T::*fn)()) {
  // Wraps a method without parameters as an action, capturing the method pointer by value because
  // the lambda outlives this call. The action's text argument is ignored; "Claim" is defined
  // separately because it reads it, where "2" claims with 2 and other text with 1.
  UiActions::define<T>(name, [fn](T& c, const std::string&) { (c.*fn)(); });
}

}  // namespace

void registerEconomyTypes() {
  static bool done = false;
  if (done) return;
  // The flag is set before the work starts, so a call that came back here during registration
  // would return at once.
  done = true;
  registerInterfaceTypes();
  registerAnimTypes();  // the preview stage's camera, light and effect

  // A new economy component used in a layout needs its line in this list.
  TypeInfo::registerType<ShopItemUI>();
  TypeInfo::registerType<ShopUnitItemUI>();
  TypeInfo::registerType<ShopBoosterItemUI>();
  TypeInfo::registerType<ShopCoinItemUI>();
  TypeInfo::registerType<ShopUI>();
  TypeInfo::registerType<InfoPanel>();
  TypeInfo::registerType<LevelNumUI>();
  TypeInfo::registerType<PopUpInfo>();
  TypeInfo::registerType<UpgradeItemUI>();
  TypeInfo::registerType<DailyRewardItemUI>();
  TypeInfo::registerType<PopupDailyReward>();
  TypeInfo::registerType<OnlineReward>();
  TypeInfo::registerType<OnlineRewardUI>();
  TypeInfo::registerType<ShopPreview>();
  TypeInfo::registerType<ModelPreview>();
  TypeInfo::registerType<PreviewInteractive>();

  // Shop.
  action<ShopUI>("OnClickUnitTab", &ShopUI::OnClickUnitTab);
  // Action names are the strings found in layouts, so renaming a method is harmless but changing
  // its string breaks the buttons bound to it.
  action<ShopUI>("OnClickBoosterTab", &ShopUI::OnClickBoosterTab);
  action<ShopUI>("OnClickCoinTab", &ShopUI::OnClickCoinTab);
  action<ShopUI>("OnClickClose", &ShopUI::OnClickClose);
  action<ShopCoinItemUI>("OnBuyClick", &ShopCoinItemUI::OnBuyClick);
  // The panel's own buttons bind to these two, and both methods pass the request on to the menu
  // controller.
  action<InfoPanel>("ShowInfoPopup", &InfoPanel::ShowInfoPopup);
  action<InfoPanel>("HideInfoPanel", &InfoPanel::HideInfoPanel);

  // Unit information.
  action<PopUpInfo>("OnClickClose", &PopUpInfo::OnClickClose);
  action<PopUpInfo>("OnClickUpgrade", &PopUpInfo::OnClickUpgrade);

  // Account-wide upgrades.
  action<UpgradeItemUI>("OnClick", &UpgradeItemUI::OnClick);

  // Daily reward.
  UiActions::define<PopupDailyReward>("Claim", [](PopupDailyReward& p, const std::string& a) { p.Claim(a == "2" ? 2 : 1); });
  // Doubling also has an action of its own, which needs no argument from the layout.
  action<PopupDailyReward>("ClaimX2", &PopupDailyReward::ClaimX2);
  action<PopupDailyReward>("OnClickClose", &PopupDailyReward::OnClickClose);
}

}  // namespace lh
