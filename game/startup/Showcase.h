#pragma once
// Showcase: the game on a desktop. In a window it is the real game on the player's save:
// the loading screen, the main menu, the battle, the win or lose screen, the wheel and its
// rewards, and home again; the mouse is the finger, keys 1-5 pick a unit button, Space cycles
// the battle speed, Escape pauses a battle and closes the top popup elsewhere, and the window
// remembers its size. For pictures it plays a chosen moment off screen, on a profile of its
// own, and draws it into a PNG.

#include "game/startup/Autoplay.h"

#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

namespace lh {

class Showcase {
 public:
  struct ShotOptions {
    std::string file;             // PNG to write
    std::string shot = "battle";  // one of shotNames()
    int width = 576;              // pixels (portrait phone by default)
    int height = 1024;
    float settleSeconds = 12;     // game seconds of battle before a "battle" shot
  };

  // The moments --shot can draw, in the order the help lists them.
  static std::vector<std::string> shotNames();
  // "WxH" as a size, both at least 64 and at most 8192; false when it is not one.
  static bool parseSize(const std::string& text, int* width, int* height);

  // 0 written; 1 the shot is unknown or the picture could not be drawn or written; 2 the game
  // could not start.
  static int screenshot(const AutoplayOptions& play, const ShotOptions& shot);
  // 0 closed by the player (or after `maxFrames` frames, when that is 0 or more); 2 the game
  // could not start; -1 (kNoWindow) no window could open.
  static int window(const AutoplayOptions& play, const volatile std::sig_atomic_t* stop, int64_t maxFrames = -1);
  // The recorded battle `replayFile` played again in a window: Space cycles the watching speed,
  // Escape or P pauses it, a ring marks where each unit was placed and a notice tells each other
  // input. 0 closed (the end's verdict printed when it came); 1 the file cannot be replayed
  // here; 2 the game could not start; -1 no window could open.
  static int replayWindow(const std::string& replayFile, const volatile std::sig_atomic_t* stop, int64_t maxFrames = -1);
};

}  // namespace lh
