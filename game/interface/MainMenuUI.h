#pragma once
// MainMenuUI: the home screen: the number of the next level, the two account-wide upgrade
// buttons (health and attack), and the ways to the battle, the shop, the settings and the
// daily reward. Everything it shows is read from the profile each time it is shown.

#include "engine/ui/Text.h"
#include "game/interface/UIScene.h"

namespace lh {

class MainMenuUI : public UIScene {
  LH_COMPONENT(MainMenuUI, UIScene)

 public:
  Ref<Text> lvText;
  Ref<Text> squadText;  // the equipped kinds, by name; may be absent
  // The upgrade buttons; whatever component on them answers "Init" refreshes them.
  Ref<GameObject> hpUpgrade;
  Ref<GameObject> atkUpgrade;

  static void describe(FieldTable<MainMenuUI>& f);

  MenuName id() const override { return MenuName::MainMenu; }

  void InitMenu();
  void InitBtn();
  void OnClickPlay();
  void OnClickShop();
  void OnClickSetting();
  void OnClickDailyReward();

  void onEnable() override { InitMenu(); }
};

}  // namespace lh
