/*
 * Turns SDL controller events into calls on Input and keeps the list of opened pads. handle()
 * sorts a single event: plugging and unplugging go to open() and close(), while buttons and sticks
 * are translated and passed on. A window's event loop can feed it, or poll() takes the controller
 * events out of SDL's queue itself. poll() does nothing until start() has succeeded, and stop(),
 * which the destructor also runs, closes the pads before it gives the subsystem back.
 */
#include "engine/platform/Gamepads.h"

#include "engine/core/Log.h"
#include "engine/platform/Input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace lh {

namespace {

bool padButton(Uint8 sdl, PadButton* out) {
  switch (sdl) {
    case SDL_CONTROLLER_BUTTON_A: *out = PadButton::A; return true;
    case SDL_CONTROLLER_BUTTON_B: *out = PadButton::B; return true;
    case SDL_CONTROLLER_BUTTON_X: *out = PadButton::X; return true;
    case SDL_CONTROLLER_BUTTON_Y: *out = PadButton::Y; return true;
    case SDL_CONTROLLER_BUTTON_BACK: *out = PadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_START: *out = PadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: *out = PadButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: *out = PadButton::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: *out = PadButton::Up; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: *out = PadButton::Down; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: *out = PadButton::Left; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: *out = PadButton::Right; return true;
    // Buttons without a PadButton leave *out unset, so callers must test the result before they
    // read it.
    default: return false;
  }
}

bool padAxis(Uint8 sdl, PadAxis* out) {
  switch (sdl) {
    case SDL_CONTROLLER_AXIS_LEFTX: *out = PadAxis::LeftX; return true;
    case SDL_CONTROLLER_AXIS_LEFTY: *out = PadAxis::LeftY; return true;
    case SDL_CONTROLLER_AXIS_RIGHTX: *out = PadAxis::RightX; return true;
    case SDL_CONTROLLER_AXIS_RIGHTY: *out = PadAxis::RightY; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: *out = PadAxis::LeftTrigger; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: *out = PadAxis::RightTrigger; return true;
    default: return false;
  }
}

// -1..1 with the dead zone cut out and the rest stretched back over the whole range.
float axisValue(Sint16 raw) {
  // Sint16 reaches -32768, which divided by 32767 falls just below -1, hence the lower bound.
  const float v = std::max(-1.0f, float(raw) / 32767.0f);
  const float a = std::fabs(v);
  if (a < Gamepads::kDeadZone) return 0;
  // A reading of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. Output starts from 0 at the edge of the dead
  // zone instead of jumping to 0.2, and copysign restores the direction.
  return std::copysign((a - Gamepads::kDeadZone) / (1 - Gamepads::kDeadZone), v);
}

}  // namespace

Gamepads::~Gamepads() { stop(); }

bool Gamepads::start(std::string* error) {
  if (started_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    if (error) *error = std::string("no game controller support: ") + SDL_GetError();
    return false;
  }
  started_ = true;
  return true;
}

void Gamepads::stop() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  pads_.clear();
  // SDL counts the users of a subsystem, so this is called only to match a start() that succeeded.
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  started_ = false;
}

void Gamepads::open(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    log::warn("pad: {} cannot be opened: {}", deviceIndex, SDL_GetError());
    return;
  }
  // The device index is only good for opening. Later events name the pad by its instance id, so
  // duplicates are looked for by that id.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  for (SDL_GameController* p : pads_)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id) {
      // SDL counts opens of the same controller; this close drops the extra one and the pad in the
      // list stays open.
      SDL_GameControllerClose(pad);  // told twice (at start and as an event): one is enough
      return;
    }
  pads_.push_back(pad);
  const char* name = SDL_GameControllerName(pad);
  log::info("pad: {} plugged in", name ? name : "a game controller");
}

void Gamepads::close(int instanceId, Input& input) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [instanceId](SDL_GameController* p) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == instanceId;
  });
  if (it == pads_.end()) return;
  SDL_GameControllerClose(*it);
  pads_.erase(it);
  log::info("pad: unplugged");
  // Nothing stays held by a pad that is gone.
  for (int b = 0; b < int(PadButton::Count); ++b) input.padButtonUp(PadButton(b));
  // Input keeps the last axis value it was given, so a stick pushed over at unplugging would
  // otherwise stay pushed.
  for (int a = 0; a < int(PadAxis::Count); ++a) input.setPadAxis(PadAxis(a), 0);
}

bool Gamepads::handle(const SDL_Event& e, Input& input) {
  switch (e.type) {
    // `which` has two meanings in SDL: a device index when a pad is added, an instance id when it
    // is removed.
    case SDL_CONTROLLERDEVICEADDED: open(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: close(e.cdevice.which, input); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      PadButton b;
      if (padButton(e.cbutton.button, &b)) {
        if (e.type == SDL_CONTROLLERBUTTONDOWN) input.padButtonDown(b);
        else input.padButtonUp(b);
      }
      // True even for a button that has no PadButton: the event was a pad's, and the caller need
      // not look at it further.
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      PadAxis a;
      if (padAxis(e.caxis.axis, &a)) input.setPadAxis(a, axisValue(e.caxis.value));
      return true;
    }
    default: return false;
  }
}

void Gamepads::poll(Input& input) {
  if (!started_) return;
  // SDL_PeepEvents does not gather new input itself, so the queue is filled first. The type range
  // then leaves window and keyboard events queued for others.
  SDL_PumpEvents();
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERSENSORUPDATE) > 0) handle(e, input);
}

bool Gamepads::rumble(float strength, int milliseconds) {
  const Uint16 level = Uint16(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
  bool any = false;
  // The rumble call stands left of `|| any`, so it runs for every pad; the other way round, the
  // first success would skip the rest.
  for (SDL_GameController* pad : pads_)
    any = SDL_GameControllerRumble(pad, level, level, Uint32(std::max(milliseconds, 0))) == 0 || any;
  return any;
}

}  // namespace lh
