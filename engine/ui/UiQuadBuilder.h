#pragma once
// UiQuadBuilder: places a draw-list quad over a part of a node's rectangle, turning the
// node's local frame (any scale, any rotation) into a centre, size and angle on screen.

#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiFrame.h"

#include <cmath>

namespace lh {

struct UiQuadBuilder {
  // `lo`..`hi`: the part of the node's rectangle, local units.
  static void place(UiQuad& q, const UiFrame& f, glm::vec2 lo, glm::vec2 hi) {
    glm::vec2 ax(f.toScreen[0]), ay(f.toScreen[1]);
    q.centre = f.toScreenPoint((lo + hi) * 0.5f);
    q.size = {glm::length(ax) * (hi.x - lo.x), glm::length(ay) * (hi.y - lo.y)};
    q.rotation = std::atan2(ax.y, ax.x);
    q.clip = f.clip;
  }
};

}  // namespace lh
