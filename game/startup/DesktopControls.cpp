/*
 * Runs each frame and turns key presses, a lost window focus and moved volume sliders into calls
 * on the menus and the battle. The menu on top decides what a key may do: unit and speed keys act
 * only under the gameplay screen, and back picks its action by that menu's type. The volume check
 * and the interface key come first because they need no UIController, so they also work in a scene
 * without one.
 */
#include "game/startup/DesktopControls.h"

#include "engine/core/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/GameController.h"
#include "game/interface/GameplayUI.h"
#include "game/interface/PopUp.h"
#include "game/interface/PopUpRewards.h"
#include "game/interface/PopUpSetting.h"
#include "game/interface/UIController.h"
#include "game/startup/KeyBindings.h"
#include "game/units/AudioManager.h"

namespace lh {

void DesktopControls::keepVolumes() {
  AudioSystem& audio = AudioSystem::of(world());
  const float music = audio.channelVolume(AudioManager::kMusicChannel);
  const float sounds = audio.channelVolume(AudioManager::kSoundChannel);
  // music_ is below zero until the first look, so the volumes found then become the starting point
  // and are not told as a change.
  if (music_ >= 0 && (music != music_ || sounds != sounds_)) moved_ = true;
  music_ = music;
  sounds_ = sounds;
  // Once the slider is let go: one write per change, not one per frame of the drag.
  if (moved_ && !Input::of(world()).pointerHeld()) {
    // A drag from 1.0 to 0.6 sets the flag on many frames, but the release tells 0.6 once.
    moved_ = false;
    if (volumesChanged) volumesChanged(music, sounds);
  }
}

void DesktopControls::update() {
  keepVolumes();
  Input& input = Input::of(world());
  const KeyBindings& keys = KeyBindings::of(world());
  if (keys.pressed(input, DesktopAction::HideInterface)) {
    UiSystem& interface = world().system<UiSystem>();
    interface.setHidden(!interface.hidden());
  }
  UIController* ui = world().findObjectOfType<UIController>();
  if (!ui) return;
  MenuBase* top = ui->TopMenu();
  auto* screen = dynamic_cast<GameplayUI*>(top);
  GameController* game = screen ? GameController::Instance() : nullptr;
  // With a popup on top screen is null, so losing the focus does not stack the pause menu over it.
  if (input.focusLost() && screen && game && game->GameState() == GameState::Playing) {
    // The player looked away: the battle waits under the pause menu until they close it.
    ui->ShowPopupSetting(false);
    // The other keys of this frame are dropped, or the pause key could close the menu just opened.
    return;
  }
  if (screen) {
    static constexpr DesktopAction kUnits[] = {DesktopAction::Unit1, DesktopAction::Unit2, DesktopAction::Unit3,
                                               DesktopAction::Unit4, DesktopAction::Unit5};
    // The squad may have fewer buttons than there are keys: with three, keys 4 and 5 do nothing.
    for (size_t i = 0; i < std::size(kUnits); ++i)
      if (keys.pressed(input, kUnits[i]) && i < screen->unitButtons.size())
        if (UnitButton* b = screen->unitButtons[i].get()) b->OnClickUnit();
    if (keys.pressed(input, DesktopAction::Speed)) screen->ClickSpeedUp();
  }
  if (keys.pressed(input, DesktopAction::Pause)) back(world());
}

void DesktopControls::back(World& world) {
  UIController* ui = world.findObjectOfType<UIController>();
  if (!ui) return;
  MenuBase* top = ui->TopMenu();
  auto* screen = dynamic_cast<GameplayUI*>(top);
  GameController* game = GameController::Instance();
  // The order matters: the settings and rewards popups have a close of their own, and the general
  // PopUp test, if it came first, could catch them and skip it.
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
