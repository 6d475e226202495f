#pragma once
// UiRect: an axis-aligned rectangle in screen pixels, top-left origin, y down (the way
// pointer events and the draw list speak).

#include <glm/glm.hpp>

#include <algorithm>

namespace lh {

struct UiRect {
  float x = 0, y = 0;  // top-left corner, pixels
  float w = 0, h = 0;  // size, pixels, >= 0

  float right() const { return x + w; }
  float bottom() const { return y + h; }
  glm::vec2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool empty() const { return w <= 0 || h <= 0; }
  // Edges count as inside on the top and left only, so two rects that touch never both claim a point.
  bool contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }

  static UiRect fromCorners(glm::vec2 a, glm::vec2 b) {
    glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  // The overlap of two rects; empty (zero size) when they do not meet.
  static UiRect intersect(const UiRect& a, const UiRect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace lh
