/*
 * Sizes and centres a window within a display's usable area, in window units. The two steps share
 * no state: the size from fit is meant to go to place with the same usable area and title bar
 * height.
 */
#include "engine/platform/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace lh {

glm::ivec2 WindowFit::fit(glm::ivec2 wanted, glm::ivec2 usable, int titleBar) {
  wanted = glm::max(wanted, glm::ivec2(1));
  if (usable.x <= 0 || usable.y <= 0) return wanted;
  const glm::vec2 room(float(usable.x), float(std::max(usable.y - titleBar, 1)));
  // 576 x 1024 on a usable 1366 x 768 with a 32 title bar: the height gives 736 / 1024 = 0.71875,
  // so the size is 414 x 736.
  const float scale = std::min({1.0f, room.x / float(wanted.x), room.y / float(wanted.y)});
  if (scale >= 1.0f) return wanted;
  glm::ivec2 size(int(std::floor(float(wanted.x) * scale)), int(std::floor(float(wanted.y) * scale)));
  // A tiny display still gets a window one can use, in the shape asked for.
  if (std::min(size.x, size.y) < kMinimum) {
    const float least = float(kMinimum) / float(std::min(wanted.x, wanted.y));
    size = glm::ivec2(glm::round(glm::vec2(wanted) * least));
  }
  return size;
}

glm::ivec2 WindowFit::place(glm::ivec2 size, glm::ivec2 usableAt, glm::ivec2 usable, int titleBar) {
  const int x = usableAt.x + std::max(0, (usable.x - size.x) / 2);
  const int y = usableAt.y + titleBar + std::max(0, (usable.y - titleBar - size.y) / 2);
  return {x, y};
}

}  // namespace lh
