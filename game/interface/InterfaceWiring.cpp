/*
 * Fills the callback slots of BattleHooks, InterfaceHooks and the player profile, so that code
 * calling a hook reaches menus, audio and notices without holding a pointer to them. The callbacks
 * that need a scene object or a manager look it up when they are called, so wire() may run before
 * that object exists. If the lookup fails the call does nothing, except that a notice goes to the
 * log and selectedUnit still returns a value.
 */
#include "game/interface/InterfaceWiring.h"

#include "engine/core/Log.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/SpawnUnitController.h"
#include "game/units/AudioManager.h"
#include "game/data/PlayerProfile.h"
#include "game/interface/EnergyEffect.h"
#include "game/interface/GameplayUI.h"
#include "game/interface/RewardClaim.h"
#include "game/interface/TravellingCanvas.h"
#include "game/interface/InterfaceHooks.h"
#include "game/interface/NoticeController.h"
#include "game/interface/UIController.h"

namespace lh {
namespace {

// Captures only fn and asks for the controller at each call, so no hook keeps a pointer to a
// controller whose scene has been unloaded.
template <class F>
std::function<void()> onMenus(F fn) {
  return [fn] {
    if (UIController* ui = UIController::Instance()) fn(*ui);
  };
}

}  // namespace

void InterfaceWiring::wire() {
  BattleHooks& h = BattleHooks::shared();
  h.showWinScene = onMenus([](UIController& ui) { ui.ShowWinScene(); });
  h.showLoseScene = onMenus([](UIController& ui) { ui.ShowLoseScene(); });
  h.closeAllMenus = onMenus([](UIController& ui) { ui.CloseAllMenus(); });
  h.showMainMenu = onMenus([](UIController& ui) { ui.ShowMainMenu(); });
  h.showGameplayUI = onMenus([](UIController& ui) { ui.ShowGameplayUI(); });
  h.setSpawnProgress = [](float fraction) {
    World* w = World::current();
    UIController* ui = w ? w->findObjectOfType<UIController>() : nullptr;
    if (auto* screen = ui ? ui->GetMenu<GameplayUI>(MenuName::Gameplay) : nullptr) screen->SetSpawnProgress(fraction);
  };
  h.notice = [](const std::string& text) {
    World* w = World::current();
    if (NoticeController* n = w ? w->findObjectOfType<NoticeController>() : nullptr)
      n->Notice(text);
    else
      log::info("Notice: {}", text);
  };

  h.showEnergyEffect = [](const glm::vec3& at, int amount) {
    World* w = World::current();
    if (EnergyEffect* e = w ? w->findObjectOfType<EnergyEffect>() : nullptr) e->Show(at, amount);
  };
  // Unlike the other hooks, this one lives on the profile itself, so a profile must already exist
  // here; one created later gets no coin display until wire() runs again.
  if (PlayerProfile* profile = PlayerProfile::Instance())
    profile->hooks.showCoin = [](int coins) {
      World* w = World::current();
      if (TravellingCanvas* bar = w ? w->findObjectOfType<TravellingCanvas>() : nullptr) bar->OnCoinChange(coins);
    };

  InterfaceHooks& i = InterfaceHooks::shared();
  // The continuation is last in the hook but third in ClaimReward, ahead of the two flags. The
  // flags are both bool, so swapping them would still compile.
  i.claimReward = [](const RewardData& reward, int multiple, bool showPanel, bool showX2, std::function<void()> onNext) {
    RewardClaim::ClaimReward(reward, multiple, std::move(onNext), showPanel, showX2);
  };
  i.setSound = [](bool on) {
    if (AudioManager* a = AudioManager::Instance()) a->SetSound(on);
  };
  i.setBgm = [](bool on) {
    if (AudioManager* a = AudioManager::Instance()) a->SetBgm(on);
  };
  i.selectedUnit = [] {
    World* w = World::current();
    SpawnUnitController* s = w ? w->findObjectOfType<SpawnUnitController>() : nullptr;
    // UnitType::Count is the answer when there is no placement controller, so a caller must test
    // for it before treating the result as a unit.
    return s ? s->unitSpawn : UnitType::Count;
  };
}

}  // namespace lh
