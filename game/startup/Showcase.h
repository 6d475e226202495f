#pragma once
// Showcase: the game as far as it is drawn today, for a window and for screenshots. Both boot
// the game the way the autoplay session does (start-up scene, then the game scene at the
// player's progress) and play the current level: in a window the player places units with the
// mouse (keys 1-5 pick the kind, Space the battle speed, Escape pauses) while the bot helps;
// a screenshot lets the bot play until the battle is in full swing, then draws it.

#include "game/startup/Autoplay.h"

#include <csignal>
#include <string>

namespace lh {

class Showcase {
 public:
  struct ShotOptions {
    std::string file;            // PNG to write
    std::string shot = "battle";  // "battle" (in full swing) or "field" (before the first wave)
    int width = 576;
    int height = 1024;
    float settleSeconds = 12;    // game seconds of battle before a "battle" shot
  };

  // 0 written; 1 the picture could not be drawn or written; 2 the game could not start.
  static int screenshot(const AutoplayOptions& play, const ShotOptions& shot);
  // 0 closed by the player; 2 the game could not start; -1 (kNoWindow) no window could open.
  static int window(const AutoplayOptions& play, const volatile std::sig_atomic_t* stop);
};

}  // namespace lh
