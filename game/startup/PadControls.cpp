/*
 * Turns pad input into battle play while the battle screen is on top and the game state is
 * Playing. update() tests this every frame; when it fails, the cursor is hidden and B or Start can
 * only step back out of another menu. Otherwise the first input brings up the cursor, and from
 * then on the pad moves it and presses the screen's own controls. showCursor() gives the position
 * to Input and to the drawn mark together, so the two agree.
 */
#include "game/startup/PadControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/GameController.h"
#include "game/interface/BoosterItemUI.h"
#include "game/interface/GameplayUI.h"
#include "game/interface/UIController.h"
#include "game/interface/UnitButton.h"
#include "game/startup/DesktopControls.h"

#include <algorithm>

namespace lh {

void PadControls::awake() {
  GameObject* mark = world().createObject("PadCursor", &transform());
  auto* rt = mark->addComponent<RectTransform>();
  // Anchored to the lower left corner, so cursor_ serves as anchoredPosition unchanged.
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->sizeDelta = {kCursorSize, kCursorSize};
  Image* ring = mark->addComponent<Image>();
  ring->colour = {1, 1, 1, 0.35f};
  ring->cornerRadius = kCursorSize / 2;
  // The mark sits right where the pad points, so as a raycast target it would catch the presses
  // meant for what lies beneath.
  ring->raycastTarget = false;
  ring->shadow.colour = {0, 0, 0, 0.5f};
  ring->shadow.offset = {0, 0};
  ring->shadow.softness = 6;
  GameObject* dot = world().createObject("Dot", &mark->transform());
  auto* drt = dot->addComponent<RectTransform>();
  drt->sizeDelta = {10, 10};
  Image* d = dot->addComponent<Image>();
  d->colour = {1, 0.86f, 0.1f, 1};
  d->cornerRadius = 5;
  d->raycastTarget = false;
  mark_ = Ref<GameObject>(mark);
  mark->setActive(false);
}

bool PadControls::cursorShown() const { return Input::of(world()).padCursorShown(); }

void PadControls::showCursor(bool on) {
  Input& input = Input::of(world());
  if (on) input.setPadCursor(cursor_);
  else if (input.padCursorShown()) input.hidePadCursor();
  if (GameObject* mark = mark_.get()) {
    mark->setActive(on);
    if (on) mark->getComponent<RectTransform>()->anchoredPosition = cursor_;
  }
}

void PadControls::pickKind(GameplayUI& screen, int by) {
  const auto& buttons = screen.unitButtons;
  if (buttons.empty()) return;
  const int n = static_cast<int>(buttons.size());
  // Stays 0 when no button is the chosen one, so the step then counts from the first.
  int at = 0;
  for (int i = 0; i < n; ++i)
    if (buttons[i].get() == UnitButton::currChoosen()) at = i;
  // The remainder of a negative number is negative in C++, hence the added n: with 5 buttons, -1
  // from 0 gives -1, then 4, the last one.
  if (UnitButton* b = buttons[((at + by) % n + n) % n].get()) b->OnClickUnit();
}

void PadControls::update() {
  Input& input = Input::of(world());
  UIController* ui = world().findObjectOfType<UIController>();
  auto* screen = ui ? dynamic_cast<GameplayUI*>(ui->TopMenu()) : nullptr;
  // Asked only over the battle screen: the loading scene has no game controller.
  GameController* game = screen ? GameController::Instance() : nullptr;
  const bool playing = screen && game && game->GameState() == GameState::Playing;
  if (!playing) {
    // Forgotten on every pause too, so the cursor comes back in the middle, and only after a new
    // touch.
    padUsed_ = false;
    showCursor(false);
    // The pause menu and the popups close with B or Start, as with Escape.
    if (ui && ui->TopMenu() && !dynamic_cast<GameplayUI*>(ui->TopMenu()) &&
        (input.padPressed(PadButton::B) || input.padPressed(PadButton::Start)))
      DesktopControls::back(world());
    return;
  }
  const glm::vec2 screenSize = world().system<UiSystem>().screenSize();
  glm::vec2 push(input.padAxis(PadAxis::LeftX), -input.padAxis(PadAxis::LeftY));  // up is up on the screen
  // The D-pad replaces the stick's value on its axis with a full push.
  if (input.padHeld(PadButton::Left)) push.x = -1;
  if (input.padHeld(PadButton::Right)) push.x = 1;
  if (input.padHeld(PadButton::Up)) push.y = 1;
  if (input.padHeld(PadButton::Down)) push.y = -1;
  bool touched = push != glm::vec2(0);
  for (int b = 0; b < int(PadButton::Count); ++b) touched = touched || input.padPressed(PadButton(b));
  if (touched && !padUsed_) {
    padUsed_ = true;
    cursor_ = screenSize * 0.5f;  // the cursor starts in the middle of the field
  }
  if (!padUsed_) return;
  // Unscaled time keeps the cursor's pace the same at any game speed. At 1000 pixels of height a
  // full push covers 900 a second, or 15 in a 60 Hz frame.
  cursor_ += push * (kCursorSpeed * screenSize.y * time().unscaledDeltaTime);
  cursor_ = glm::clamp(cursor_, glm::vec2(0), screenSize);
  showCursor(true);

  if (input.padPressed(PadButton::LeftShoulder)) pickKind(*screen, -1);
  if (input.padPressed(PadButton::RightShoulder)) pickKind(*screen, 1);
  if (input.padPressed(PadButton::X)) screen->ClickSpeedUp();
  if (input.padPressed(PadButton::Y))
    if (BoosterItemUI* nuke = screen->kitBooster.get()) nuke->OnClick();
  if (input.padPressed(PadButton::Back))
    if (BoosterItemUI* helper = screen->unitBooster.get()) helper->OnClick();
  if (input.padPressed(PadButton::Start) || input.padPressed(PadButton::B)) {
    showCursor(false);
    DesktopControls::back(world());
  }
}

}  // namespace lh
