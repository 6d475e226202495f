/*
 * Fills the home screen from the player profile and passes its button clicks on to the game and
 * menu controllers. InitMenu() runs at each enabling and sets the level number, the squad line and
 * the upgrade buttons. After that, lateUpdate() compares the equipped squad with the one last
 * shown and rewrites only that line when they differ.
 */
#include "game/interface/MainMenuUI.h"

#include "engine/ui/UiActions.h"
#include "game/battle/GameController.h"
#include "game/data/PlayerProfile.h"
#include "game/foundation/Helper.h"
#include "game/interface/UIController.h"

namespace lh {

LH_DEFINE_COMPONENT(MainMenuUI)

namespace {
// "Init" on every component of the button that has it.
void initButton(GameObject* button) {
  if (!button) return;
  // The pointers are copied first, so an Init that adds a component to the button cannot upset the
  // loop over its component list.
  std::vector<Component*> parts;
  for (const auto& c : button->components()) parts.push_back(c.get());
  for (Component* c : parts)
    if (UiActions::has(c->typeInfo(), "Init")) UiActions::invoke(UiAction{Ref<Component>(c), "Init", ""});
}
}  // namespace

void MainMenuUI::describe(FieldTable<MainMenuUI>& f) {
  f.field("lvText", &MainMenuUI::lvText)
      .field("squadText", &MainMenuUI::squadText).field("hpUpgrade", &MainMenuUI::hpUpgrade).field("atkUpgrade", &MainMenuUI::atkUpgrade);
}

void MainMenuUI::InitMenu() {
  PlayerProfile* profile = PlayerProfile::Instance();
  // Progress counts from 0, so a stored 0 reads "Level 1"; a missing profile reads the same.
  if (Text* t = lvText.get()) t->setText("Level " + std::to_string((profile ? profile->UserData().currentProgress : 0) + 1));
  ShowSquad();
  InitBtn();
}

void MainMenuUI::ShowSquad() {
  PlayerProfile* profile = PlayerProfile::Instance();
  // Recorded even when there is no text to write to; otherwise lateUpdate() would see a difference
  // on every frame.
  shownSquad_ = profile ? profile->UserData().equippedUnits : std::vector<UnitType>{};
  Text* t = squadText.get();
  if (!t) return;
  // A long squad goes on two lines, broken between two names rather than inside one.
  const size_t perLine = shownSquad_.size() > kNamesOnOneLine ? (shownSquad_.size() + 1) / 2 : shownSquad_.size();
  std::string names;
  for (size_t i = 0; i < shownSquad_.size(); ++i) {
    // Five names give perLine 3, so the break falls before index 3 and the lines hold three and
    // two. Three names never reach a multiple of perLine after index 0 and stay on one line. An
    // empty squad makes perLine 0, but the loop body, and so the modulo, never runs.
    if (i > 0) names += i % perLine == 0 ? "\n" : "  \u00b7  ";
    names += Helper::KindDisplayName(enumName(shownSquad_[i]));
  }
  t->setText(names);
}

void MainMenuUI::lateUpdate() {
  PlayerProfile* profile = PlayerProfile::Instance();
  if (profile && profile->UserData().equippedUnits != shownSquad_) ShowSquad();
}

void MainMenuUI::InitBtn() {
  initButton(hpUpgrade.get());
  initButton(atkUpgrade.get());
}

void MainMenuUI::OnClickPlay() {
  if (GameController* game = GameController::Instance()) game->StartGame();
}

void MainMenuUI::OnClickShop() {
  if (UIController* ui = UIController::Instance()) ui->ShowShopScene();
}

void MainMenuUI::OnClickSetting() {
  if (UIController* ui = UIController::Instance()) ui->ShowPopupSetting(true);
}

void MainMenuUI::OnClickDailyReward() {
  if (UIController* ui = UIController::Instance()) ui->ShowPopupDailyReward();
}

}  // namespace lh
