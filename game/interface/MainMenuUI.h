#pragma once
// MainMenuUI: the home screen: the number of the next level, the two account-wide upgrade
// buttons (health and attack), and the ways to the battle, the shop, the settings and the
// daily reward. Everything it shows is read from the profile each time it is shown, and the
// squad line again whenever the squad changes under it (the shop and the wheel open over it).

#include "engine/ui/Text.h"
#include "game/foundation/UnitType.h"
#include "game/interface/UIScene.h"

#include <vector>

namespace lh {

class MainMenuUI : public UIScene {
  LH_COMPONENT(MainMenuUI, UIScene)

 public:
  Ref<Text> lvText;
  static constexpr size_t kNamesOnOneLine = 3;  // a squad of more kinds is named on two lines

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
  void lateUpdate() override;

 private:
  void ShowSquad();
  std::vector<UnitType> shownSquad_;  // the squad the line names
};

}  // namespace lh
