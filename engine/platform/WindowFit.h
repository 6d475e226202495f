#pragma once
// WindowFit: the size a window opens at on a given display. A window that fits the display's
// usable area (the screen less its panels and docks) keeps the size asked for; a larger one is
// scaled down, keeping its shape, until it fits with its title bar, so a phone-shaped game on
// a 1366 x 768 laptop shows its whole height instead of hanging off the top and bottom.

#include <glm/glm.hpp>

namespace lh {

class WindowFit {
 public:
  static constexpr int kTitleBar = 32;  // window units a desktop's title bar usually takes
  static constexpr int kMinimum = 160;  // the shorter side never goes below this

  // `wanted` and `usable` in window units; a usable area with no size leaves `wanted` as it is.
  static glm::ivec2 fit(glm::ivec2 wanted, glm::ivec2 usable, int titleBar = kTitleBar);
  // Where the fitted window's top-left corner goes to sit in the middle of the usable area
  // whose top-left corner is `usableAt` (below its title bar).
  static glm::ivec2 place(glm::ivec2 size, glm::ivec2 usableAt, glm::ivec2 usable, int titleBar = kTitleBar);
};

}  // namespace lh
