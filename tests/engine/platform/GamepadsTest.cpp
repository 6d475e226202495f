// Game pads through SDL's game controller interface, with SDL's virtual pad standing in for a
// real one: plugged in while running, buttons and sticks, rumble, unplugged.

#include "engine/platform/Gamepads.h"

#include "engine/core/World.h"
#include "engine/platform/Input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace lh {
namespace {

class GamepadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(pads.start(&error)) << error;
  }
  void TearDown() override {
    if (joystick) SDL_JoystickClose(joystick);
    if (device >= 0) SDL_JoystickDetachVirtual(device);
    pads.stop();
  }
  // Plugs in SDL's virtual pad, which reports itself as a game controller.
  void plugIn() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Virtual pad";
    desc.userdata = &rumbles;
    desc.Rumble = [](void* user, Uint16 low, Uint16) {
      static_cast<std::vector<int>*>(user)->push_back(low);
      return 0;
    };
    device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
  }
  // One frame: what happened on the pad since the last one reaches the input.
  void frame() {
    input.beginFrame();
    pads.poll(input);
  }

  World world;
  Input& input = Input::of(world);
  Gamepads pads;
  SDL_Joystick* joystick = nullptr;
  int device = -1;
  std::vector<int> rumbles;
};

TEST_F(GamepadsTest, APadPluggedInWhileRunningIsHeardUntilItIsUnplugged) {
  frame();
  EXPECT_EQ(pads.connected(), 0);
  plugIn();
  frame();
  ASSERT_EQ(pads.connected(), 1) << "hot-plugged";

  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 3000);  // inside the dead zone
  frame();
  EXPECT_TRUE(input.padPressed(PadButton::A));
  EXPECT_TRUE(input.padPressed(PadButton::RightShoulder));
  EXPECT_FALSE(input.padPressed(PadButton::B));
  EXPECT_FLOAT_EQ(input.padAxis(PadAxis::LeftX), 1.0f);
  EXPECT_FLOAT_EQ(input.padAxis(PadAxis::LeftY), 0.0f);
  frame();
  EXPECT_FALSE(input.padPressed(PadButton::A)) << "a press is news for one frame";
  EXPECT_TRUE(input.padHeld(PadButton::A));

  EXPECT_TRUE(pads.rumble(0.5f, 100));
  ASSERT_EQ(rumbles.size(), 1u);
  EXPECT_NEAR(rumbles[0], 32767, 2);

  SDL_JoystickClose(joystick);
  joystick = nullptr;
  SDL_JoystickDetachVirtual(device);
  device = -1;
  frame();
  EXPECT_EQ(pads.connected(), 0);
  EXPECT_FALSE(input.padHeld(PadButton::A)) << "an unplugged pad holds nothing";
  EXPECT_FLOAT_EQ(input.padAxis(PadAxis::LeftX), 0.0f);
  EXPECT_FALSE(pads.rumble(0.5f, 100));
}

TEST_F(GamepadsTest, WhileACursorIsShownThePadsAIsAFingerThere) {
  plugIn();
  frame();
  input.setPadCursor({120, 300});
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  frame();
  EXPECT_TRUE(input.pointerPressed());
  EXPECT_EQ(input.pointerPosition(), glm::vec2(120, 300));
  input.setPadCursor({180, 300});  // the stick moves the cursor with A held: a drag
  EXPECT_TRUE(input.dragging());
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
  frame();
  EXPECT_TRUE(input.pointerReleased());
  EXPECT_FALSE(input.pointerHeld());

  input.hidePadCursor();
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  frame();
  EXPECT_TRUE(input.padPressed(PadButton::A));
  EXPECT_FALSE(input.pointerPressed()) << "without a cursor A is only a button";
}

}  // namespace
}  // namespace lh
