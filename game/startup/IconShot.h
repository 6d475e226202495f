#pragma once
// IconShot: the game's desktop icon, drawn by the game's own renderer: a hero of the squad
// standing on a round grass tile in front of the turret, on a see-through background.
// tools/make-icon.sh writes it into packaging/ for installation.

#include <string>

namespace lh {

class IconShot {
 public:
  // Draws the icon `size` pixels square into the PNG `path`; false (logged) when it cannot.
  // Needs the content mounted.
  static bool write(const std::string& path, int size);
};

}  // namespace lh
