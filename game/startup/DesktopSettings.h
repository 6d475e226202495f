#pragma once
// DesktopSettings: what a desktop player sets outside the save, in a JSON file one can read
// and edit by hand: the window's size, the music and sound volumes and the key bindings.
//
//   {
//     "window": {"width": 576, "height": 1024},
//     "volume": {"music": 0.8, "sounds": 1.0},
//     "keys": {"unit1": "1", "speed": "Space", "pause": "Escape", "screenshot": "F12", ...}
//   }
//
// A missing file or field means the default. A field that cannot be used keeps the default
// and is told in one warning that names the file and the field; the game starts either way.
// The save (progress, coins, the sound switches) stays in the preference store.

#include "game/startup/KeyBindings.h"

#include <string>
#include <vector>

namespace lh {

struct DesktopSettings {
  static constexpr const char* kFolder = "lanehold";
  static constexpr const char* kFileName = "settings.json";

  int windowWidth = 0;   // window units; 0 = none remembered
  int windowHeight = 0;
  float musicVolume = 1;  // 0..1
  float soundVolume = 1;  // 0..1
  KeyBindings keys;

  // Reads `path` over the defaults. False only when the file exists and is not a JSON object;
  // every field that could not be used adds a line to `problems`.
  bool load(const std::string& path, std::vector<std::string>* problems);
  // Writes the whole file (through a temporary file, so a crash leaves the old one whole).
  bool save(const std::string& path, std::string* error) const;
  std::string toJson() const;
};

}  // namespace lh
