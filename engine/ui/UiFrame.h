#pragma once
// UiFrame: where one interface node sits on screen while the tree is walked: the matrix from
// its local units to screen pixels, its local rectangle and the clip rectangle inherited from
// the masks above it.
//
// Local units: the node's own space, origin at its pivot, x right, y UP (as layouts are
// authored); one unit is one pixel of the canvas's reference resolution. Screen pixels: top-left
// origin, y down.

#include "engine/ui/UiRect.h"

#include <glm/glm.hpp>

namespace lh {

struct UiFrame {
  glm::mat3 toScreen{1.0f};  // local units -> screen pixels (2-D affine, homogeneous)
  glm::vec2 min{0}, max{0};  // the node's rectangle in local units
  UiRect clip;               // screen pixels; points and drawing outside it are cut away
  float alpha = 1;           // product of the canvas groups above, 0..1

  glm::vec2 size() const { return max - min; }
  glm::vec2 toScreenPoint(glm::vec2 local) const {
    glm::vec3 p = toScreen * glm::vec3(local, 1.0f);
    return {p.x, p.y};
  }
  // False when the frame is degenerate (a zero scale): such a node covers no point.
  bool toLocalPoint(glm::vec2 screen, glm::vec2* local) const {
    float det = toScreen[0][0] * toScreen[1][1] - toScreen[1][0] * toScreen[0][1];
    if (det > -1e-12f && det < 1e-12f) return false;
    glm::vec3 p = glm::inverse(toScreen) * glm::vec3(screen, 1.0f);
    *local = {p.x, p.y};
    return true;
  }
  bool containsScreenPoint(glm::vec2 screen) const {
    glm::vec2 l;
    if (!clip.contains(screen) || !toLocalPoint(screen, &l)) return false;
    return l.x >= min.x && l.x <= max.x && l.y >= min.y && l.y <= max.y;
  }
  // The screen rectangle that holds the node's (possibly rotated) rectangle.
  UiRect screenBounds() const {
    glm::vec2 a = toScreenPoint(min), b = toScreenPoint({max.x, min.y});
    glm::vec2 c = toScreenPoint(max), d = toScreenPoint({min.x, max.y});
    return UiRect::fromCorners(glm::min(glm::min(a, b), glm::min(c, d)), glm::max(glm::max(a, b), glm::max(c, d)));
  }
  // Pixels per local unit along each local axis.
  glm::vec2 pixelScale() const {
    return {glm::length(glm::vec2(toScreen[0])), glm::length(glm::vec2(toScreen[1]))};
  }
};

}  // namespace lh
