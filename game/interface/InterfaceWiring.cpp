#include "game/interface/InterfaceWiring.h"

#include "engine/core/Log.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/SpawnUnitController.h"
#include "game/combat/AudioManager.h"
#include "game/interface/GameplayUI.h"
#include "game/interface/InterfaceHooks.h"
#include "game/interface/NoticeController.h"
#include "game/interface/UIController.h"

namespace lh {
namespace {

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

  InterfaceHooks& i = InterfaceHooks::shared();
  i.setSound = [](bool on) {
    if (AudioManager* a = AudioManager::Instance()) a->SetSound(on);
  };
  i.setBgm = [](bool on) {
    if (AudioManager* a = AudioManager::Instance()) a->SetBgm(on);
  };
  i.selectedUnit = [] {
    World* w = World::current();
    SpawnUnitController* s = w ? w->findObjectOfType<SpawnUnitController>() : nullptr;
    return s ? s->unitSpawn : UnitType::Count;
  };
}

}  // namespace lh
