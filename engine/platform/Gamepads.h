#pragma once
// Gamepads: the game pads plugged in, through SDL's game controller interface (which names the
// buttons of every known pad alike). Pads come and go while the game runs; their buttons and
// sticks go to Input, where every pad counts as one. Rumble goes to all of them.
//
// The window hands it its events; without a window, poll() reads the pads' events alone.

#include <string>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace lh {

class Input;

class Gamepads {
 public:
  static constexpr float kDeadZone = 0.2f;  // share of a stick's travel that reads as rest

  Gamepads() = default;
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Starts SDL's game controller interface; the pads already there arrive as events. False
  // (and why) when it cannot start: the game goes on with keys and mouse.
  bool start(std::string* error);
  void stop();

  // Takes a pad event (plugged, unplugged, button, stick) to `input`; false for other events.
  bool handle(const SDL_Event& event, Input& input);
  // Reads SDL's pending pad events (and no others) into `input`.
  void poll(Input& input);

  int connected() const { return static_cast<int>(pads_.size()); }
  // strength 0..1 for `milliseconds` on every pad that can; false when none could.
  bool rumble(float strength, int milliseconds);

 private:
  void open(int deviceIndex);
  void close(int instanceId, Input& input);
  std::vector<_SDL_GameController*> pads_;
  bool started_ = false;
};

}  // namespace lh
