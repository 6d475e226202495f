#pragma once
// WindowIcon: the picture the game's window shows as its icon (title bar, task switcher): the
// desktop icon at 64 pixels, held in the program itself.

#include "engine/render/Picture.h"

namespace lh {

class WindowIcon {
 public:
  // The icon, decoded afresh on each call (once per window opened).
  static Picture picture();
};

}  // namespace lh
