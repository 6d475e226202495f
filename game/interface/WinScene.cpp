/*
 * Prepares the win screen whenever it is enabled as an open menu, and ties its buttons to the spin
 * wheel. Init deals the wheel and sets which buttons respond; a spin then disables both ways out,
 * directly for a normal spin and from the advertisement's callback for a doubled one.
 */
#include "game/interface/WinScene.h"

#include "engine/core/World.h"
#include "game/battle/BattleHooks.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerProfile.h"
#include "game/interface/MenuServices.h"
#include "game/interface/UIController.h"

#include <algorithm>

namespace lh {

LH_DEFINE_COMPONENT(WinScene)

void WinScene::describe(FieldTable<WinScene>& f) {
  f.field("nextBtn", &WinScene::nextBtn)
      .field("watchAgainBtn", &WinScene::watchAgainBtn)
      .field("spinWheel", &WinScene::spinWheel);
}

void WinScene::onEnable() {
  // Not when the scene wakes with every menu still to be hidden: only a shown screen deals a wheel.
  UIController* ui = world().findObjectOfType<UIController>();
  // Relies on ShowMenu pushing the menu before calling On: by the time the object is enabled, the
  // screen is in the stack. With no controller in the scene the wheel is dealt regardless.
  if (ui && std::find(ui->menuStack.begin(), ui->menuStack.end(), Ref<MenuBase>(this)) == ui->menuStack.end()) return;
  Init();
}

void WinScene::Init() {
  if (SpinWheel* wheel = spinWheel.get()) wheel->InitWheel();
  PlayerProfile* profile = PlayerProfile::Instance();
  // Undoes the disabling left by a spin on an earlier showing.
  if (ExtendButton* watch = watchAgainBtn.get()) watch->setInteractableState(true);
  ExtendButton* next = nextBtn.get();
  if (!next) return;
  // With 30 levels, a maxProgress of 30 closes the next button and 29 leaves it open. A missing
  // profile counts as not finished.
  const bool lastLevelPassed = profile && profile->UserData().maxProgress >= GameDataManager::TotalLevel();
  next->setInteractableState(!lastLevelPassed);
  if (lastLevelPassed) next->SetText(kMaxLevelText);
}

void WinScene::OnClickSpin() {
  SpinWheel* wheel = spinWheel.get();
  if (!wheel) return;
  // Leaving mid-spin would drop the prize on the floor: the way out closes with the spin.
  if (ExtendButton* next = nextBtn.get()) next->setInteractableState(false);
  if (ExtendButton* watch = watchAgainBtn.get()) watch->setInteractableState(false);
  wheel->SpinNormal();
}

void WinScene::OnClickSpinX2() {
  // The callback gets copies of the references and not `this`, so it can run after the screen is
  // gone and skip whatever no longer exists.
  Ref<SpinWheel> wheel = spinWheel;
  Ref<ExtendButton> next = nextBtn;
  Ref<ExtendButton> watch = watchAgainBtn;
  // The buttons are disabled inside the callback, so they keep working as long as it has not run.
  MenuServices::ShowRewarded([wheel, next, watch] {
    if (ExtendButton* n = next.get()) n->setInteractableState(false);
    if (ExtendButton* w = watch.get()) w->setInteractableState(false);
    if (SpinWheel* w = wheel.get()) w->X2Reward();
    MenuServices::LogEvent("watch_ads_for_take_all_spin_reward");
  });
}

void WinScene::OnClickHome() { world().loadScene("SampleScene"); }

void WinScene::OnClickWatchAgain() { BattleHooks::fire(BattleHooks::of(world()).watchAgain); }

}  // namespace lh
