// A game pad on the real session, with SDL's virtual pad plugged in while the game runs: the
// menus by D-pad, A and B, and a battle by the cursor, the shoulders, X and Start, with the
// pad rumbling for a placed unit while the vibration setting is on.

#include "tests/game/startup/DesktopFixture.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/EnergyManager.h"
#include "game/battle/GameController.h"
#include "game/interface/UnitButton.h"
#include "game/startup/MenuFocus.h"
#include "game/startup/PadControls.h"

#include <SDL2/SDL.h>

#include <vector>

namespace lh::test {
namespace {

// Feeds button and stick states into an SDL virtual joystick and checks how the running game
// answers. A test boots a session with pads enabled, plugs the device in, then changes the
// joystick's state and runs frames in which the session polls it and the world steps. The joystick
// handle, device index and rumble count are shared by the helpers, so booting and plugging in must
// come before the first press. Results are read from the menu focus, the pad cursor and the
// battle's own state.
class PadControlsTest : public DesktopFixture {
 protected:
  // Also runs after a failed assertion, so the device never outlives its test. The handle is
  // closed before its device is detached, and null or -1 marks what was never opened or is already
  // released.
  void TearDown() override {
    if (joystick) SDL_JoystickClose(joystick);
    if (device >= 0) SDL_JoystickDetachVirtual(device);
    DesktopFixture::TearDown();
  }
  // A window's session (its pads started), on a scratch profile.
  void bootWithPads() {
    AutoplayOptions options;
    options.seed = 5;
    options.gamepads = true;
    game = std::make_unique<Autoplay>(options);
    std::string error;
    ASSERT_TRUE(game->boot(&error)) << error;
    game->world().stepSeconds(1.5f);
  }
  void plugIn() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.userdata = &rumbles;
    // SDL takes a plain function pointer, so the lambda captures nothing and reaches the counter
    // through userdata. A call with zero low-frequency strength, such as a stop, is not counted;
    // returning 0 reports success.
    desc.Rumble = [](void* user, Uint16 low, Uint16) {
      if (low > 0) ++*static_cast<int*>(user);
      return 0;
    };
    device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    joystick = SDL_JoystickOpen(device);
    // The session learns of the new device by polling, so one frame must pass before the count is
    // checked.
    padFrame();
    ASSERT_EQ(game->session().gamepads().connected(), 1);
  }
  // One frame with the pad's news, as the window hands it over.
  void padFrame() {
    Input& input = Input::of(game->world());
    input.beginFrame();
    game->session().gamepads().poll(input);
    game->world().frame(Autoplay::kFrameSeconds);
  }
  // Press and release each get their own frame: set back to back before one poll, they would
  // cancel out and no press would be seen.
  void padPress(SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(joystick, button, 1);
    padFrame();
    SDL_JoystickSetVirtualButton(joystick, button, 0);
    padFrame();
  }
  GameObject* focused() { return game->world().findObjectOfType<MenuFocus>()->focused(); }
  bool focusedIs(const char* name, const char* parent) {
    GameObject* o = focused();
    return o && o->name() == name && o->transform().parent() &&
           o->transform().parent()->gameObject().name() == parent;
  }

  SDL_Joystick* joystick = nullptr;
  int device = -1;
  int rumbles = 0;
};

TEST_F(PadControlsTest, TheMenusFollowTheDPadAAndB) {
  bootWithPads();
  plugIn();
  ASSERT_TRUE(tap("SettingButton"));
  ASSERT_TRUE(until(MenuName::Setting, 2));
  game->world().stepSeconds(1);
  padPress(SDL_CONTROLLER_BUTTON_DPAD_UP);
  ASSERT_NE(focused(), nullptr) << "the pad shows the focus";
  // Bounded at 12 presses, so a focus that never reaches the switch fails the next assertion
  // instead of looping forever.
  for (int i = 0; i < 12 && !focusedIs("Switch", "Sound"); ++i) padPress(SDL_CONTROLLER_BUTTON_DPAD_UP);
  ASSERT_TRUE(focusedIs("Switch", "Sound"));
  const bool soundWas = profile().UserData().isSoundOn;
  padPress(SDL_CONTROLLER_BUTTON_A);
  EXPECT_NE(profile().UserData().isSoundOn, soundWas) << "A taps the focused switch";
  padPress(SDL_CONTROLLER_BUTTON_B);
  EXPECT_TRUE(until(MenuName::MainMenu, 2)) << "B closes the popup";
}

TEST_F(PadControlsTest, ABattleIsPlayedWithTheCursorShouldersXAndStart) {
  bootWithPads();
  plugIn();
  ASSERT_TRUE(startBattle());
  PadControls& pad = *game->world().findObjectOfType<PadControls>();
  EXPECT_FALSE(pad.cursorShown()) << "no cursor until the pad is used";
  // The stick pushed right for a moment: the cursor appears mid-field and moves right.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  padFrame();
  ASSERT_TRUE(pad.cursorShown());
  const glm::vec2 middle = game->world().system<UiSystem>().screenSize() * 0.5f;
  for (int i = 0; i < 6; ++i) padFrame();
  // Centring the stick keeps the cursor still for the placement that follows.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
  padFrame();
  EXPECT_GT(pad.cursor().x, middle.x + 20);
  EXPECT_NEAR(pad.cursor().y, middle.y, 1);
  GameObject* mark = game->world().findObject("PadCursor");
  ASSERT_NE(mark, nullptr) << "the cursor is drawn";
  EXPECT_NEAR(mark->getComponent<RectTransform>()->screenRect().centre().x, pad.cursor().x, 1);

  const int energy = EnergyManager::Instance()->CurrentEnergy();
  padPress(SDL_CONTROLLER_BUTTON_A);
  game->world().stepSeconds(0.2f);
  EXPECT_LT(EnergyManager::Instance()->CurrentEnergy(), energy) << "A placed a unit at the cursor";

  UnitButton* chosen = UnitButton::currChoosen();
  padPress(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  EXPECT_NE(UnitButton::currChoosen(), chosen) << "a shoulder picks another kind";
  // Right then left must return to the first choice, which needs at least two kinds on the
  // buttons.
  padPress(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  EXPECT_EQ(UnitButton::currChoosen(), chosen);

  const float speed = game->world().clock().timeScale;
  padPress(SDL_CONTROLLER_BUTTON_X);
  EXPECT_GT(game->world().clock().timeScale, speed);

  padPress(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(GameController::Instance()->GameState(), GameState::Pause);
  EXPECT_EQ(top(), MenuName::Setting);
  EXPECT_FALSE(pad.cursorShown());
  padPress(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(GameController::Instance()->GameState(), GameState::Playing);
}

TEST_F(PadControlsTest, APlacedUnitRumblesThePadWhileVibrationIsOn) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "vibration on" : "vibration off");
    bootWithPads();
    plugIn();
    profile().SetVibration(on);
    ASSERT_TRUE(startBattle());
    // Cleared here so that only rumbles from the placement below count, not those of battle start
    // or the previous round.
    rumbles = 0;
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 20000);  // a touch: the cursor shows
    padFrame();
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    padFrame();
    const int energy = EnergyManager::Instance()->CurrentEnergy();
    padPress(SDL_CONTROLLER_BUTTON_A);
    game->world().stepSeconds(0.2f);
    // Spent energy proves the unit was placed; otherwise zero rumbles with vibration off could
    // simply mean nothing happened.
    ASSERT_LT(EnergyManager::Instance()->CurrentEnergy(), energy);
    EXPECT_EQ(rumbles > 0, on);
    // The next round's plugIn expects exactly one connected pad, and TearDown must not release
    // this one twice.
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    SDL_JoystickDetachVirtual(device);
    device = -1;
  }
}

}  // namespace
}  // namespace lh::test
