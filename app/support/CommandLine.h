#pragma once
// CommandLine: the options `lanehold` was started with, and the parser that reads them.
// Each option is one row of the table in CommandLine.cpp (name, value, help, how it sets
// its field), which also writes the usage text: a new option is a field here and a row there.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lh {

struct CommandLine {
  bool help = false;             // -h, --help: print the usage and stop
  bool version = false;          // -V, --version: print the version and stop
  std::string dataDir;           // --data-dir DIR; empty = the user's data folder
  std::string contentDir;        // --content DIR; empty = the installed or source content
  std::string screenshot;        // --screenshot FILE: draw a screen into the PNG FILE and stop
  std::string shot = "battle";   // --shot NAME: which screen --screenshot draws
  int shotWidth = 576;           // --size WxH: the picture's size in pixels, 64..8192 each
  int shotHeight = 1024;
  bool printSave = false;        // --print-save: print the stored save document and stop
  bool resetSave = false;        // --reset-save: forget the stored save and stop
  bool headless = false;         // --headless: no window, no sound
  int64_t frames = -1;           // --frames N: stop after N frames (>= 0); -1 = until closed
  std::optional<uint64_t> seed;  // --seed N: the random seed; unset = a fresh one each run
  bool autoplay = false;         // --autoplay: the bot plays battles with no window
  int progress = -1;             // --progress P: the progress to play from (>= 0); -1 = the save's
  int levels = 1;                // --levels N: battles autoplay plays (>= 1)
  std::string reportFile;        // --report FILE: where autoplay writes its JSON report; empty = none
  // --squad K1,K2,...: autoplay equips these player kinds (or the preset "bought") in its
  // scratch profile before play; empty = the new profile's squad
  std::vector<std::string> squad;
  int unitLevel = 0;             // --unit-level L: autoplay's squad kinds at level L (1..100); 0 = as the squad has them
  bool shop = false;             // --shop: autoplay spends the coins in the shop between battles
  bool noUnits = false;          // --no-units: autoplay places no unit
  bool playSave = false;         // --play-save: autoplay plays on (and updates) the player's own save
  std::string iconFile;          // --icon FILE: draw the desktop icon into the PNG FILE and stop
  bool developer = false;        // --dev: the cheat panel (F1) and the free camera
  std::string recordFile;        // --record FILE: a video of the window or of autoplay; empty = none
  int iconSize = 256;            // --icon-size N: the icon's width and height in pixels, 16..1024
  bool benchRender = false;      // --bench-render: time the drawing of the fullest battle and stop
  std::string replayFile;        // --replay FILE: play a recorded battle again (in a window, or --headless)

  // Reads the arguments after the program name, as GNU programs do (getopt_long): "--name
  // value", "--name=value", an unambiguous abbreviation of the name, the short forms -h and -V,
  // and "--" ending the options. A later option overrides an earlier one. On a mistake returns
  // false and sets `error` to one line that names the option (the fields already read are kept).
  bool parse(const std::vector<std::string>& args, std::string* error);
  bool parse(int argc, char** argv, std::string* error);  // argv[0] is the program

  // The --help text: "Usage: lanehold [OPTION]...", what the game is, every option with its
  // help wrapped to kHelpWidth columns, where the files live and the exit statuses.
  static std::string usage();
  static constexpr size_t kHelpWidth = 79;  // columns: fits an 80-column terminal
};

}  // namespace lh
