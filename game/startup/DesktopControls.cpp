#include "game/startup/DesktopControls.h"

#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/GameController.h"
#include "game/interface/GameplayUI.h"
#include "game/interface/PopUp.h"
#include "game/interface/PopUpRewards.h"
#include "game/interface/PopUpSetting.h"
#include "game/interface/UIController.h"

namespace lh {

void DesktopControls::update() {
  Input& input = Input::of(world());
  if (input.keyPressed(Key::F2)) {
    UiSystem& interface = world().system<UiSystem>();
    interface.setHidden(!interface.hidden());
  }
  UIController* ui = world().findObjectOfType<UIController>();
  if (!ui) return;
  MenuBase* top = ui->TopMenu();
  auto* screen = dynamic_cast<GameplayUI*>(top);
  GameController* game = GameController::Instance();
  if (input.focusLost() && screen && game && game->GameState() == GameState::Playing) {
    // The player looked away: the battle waits under the pause menu until they close it.
    ui->ShowPopupSetting(false);
    return;
  }
  if (screen) {
    static constexpr Key kDigits[] = {Key::Num1, Key::Num2, Key::Num3, Key::Num4, Key::Num5};
    for (size_t i = 0; i < 5; ++i)
      if (input.keyPressed(kDigits[i]) && i < screen->unitButtons.size())
        if (UnitButton* b = screen->unitButtons[i].get()) b->OnClickUnit();
    if (input.keyPressed(Key::Space)) screen->ClickSpeedUp();
  }
  if (!input.keyPressed(Key::Escape)) return;
  if (screen && game && game->GameState() == GameState::Playing) {
    screen->ClickPause();
  } else if (auto* setting = dynamic_cast<PopUpSetting*>(top)) {
    setting->OnClickClose();  // resumes the battle it paused
  } else if (auto* reward = dynamic_cast<PopUpRewards*>(top)) {
    reward->OnClose();
  } else if (dynamic_cast<PopUp*>(top) || (top && top->id() == MenuName::Shop)) {
    ui->CloseMenu(true);  // the shop opens over the main menu like a popup
  }
}

}  // namespace lh
