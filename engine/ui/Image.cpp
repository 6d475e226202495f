/*
 * Turns an image's settings into at most one quad in the draw list. populate() first shrinks the
 * rectangle to the sprite's shape, then cuts it for a straight fill, and last converts lengths
 * from canvas units to pixels. A radial fill keeps the rectangle whole and hands its share to the
 * quad.
 */
#include "engine/ui/Image.h"

#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiQuadBuilder.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace lh {

LH_DEFINE_COMPONENT(Image)

void Image::describe(FieldTable<Image>& f) {
  f.field("sprite", &Image::sprite).names("sprite")
      .field("fillMethod", &Image::fillMethod)
      .field("fillAmount", &Image::fillAmount)
      .field("fillOrigin", &Image::fillOrigin)
      .field("fillClockwise", &Image::fillClockwise)
      .field("preserveAspect", &Image::preserveAspect)
      .field("cornerRadius", &Image::cornerRadius)
      .field("shadow", &Image::shadow);
}

void Image::populate(UiDrawList& out, const UiFrame& f, const UiSystem& ui) const {
  glm::vec2 lo = f.min, hi = f.max;
  glm::vec4 uv{0, 0, 1, 1};
  if (preserveAspect && !sprite.empty()) {
    glm::vec2 native = ui.spriteSize(sprite);
    glm::vec2 box = hi - lo;
    // A zero size on either side leaves the rectangle as it is and keeps the divisions below
    // valid.
    if (native.x > 0 && native.y > 0 && box.x > 0 && box.y > 0) {
      // The smaller ratio fits both ways: a 100 x 50 sprite in a 200 x 200 box gets s = 2 and
      // becomes 200 x 100.
      float s = std::min(box.x / native.x, box.y / native.y);
      glm::vec2 fit = native * s, mid = (lo + hi) * 0.5f;
      lo = mid - fit * 0.5f;
      hi = mid + fit * 0.5f;
    }
  }
  float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (fillMethod != FillMethod::None && amount <= 0) return;
  // Straight fills cut the rectangle and the picture alike (uv v runs top down).
  if (fillMethod == FillMethod::Horizontal) {
    float w = (hi.x - lo.x) * amount;
    if (fillOrigin == 1) {
      lo.x = hi.x - w;
      uv.x = 1 - amount;
    } else {
      hi.x = lo.x + w;
      uv.z = amount;
    }
  } else if (fillMethod == FillMethod::Vertical) {
    float h = (hi.y - lo.y) * amount;
    if (fillOrigin == 1) {
      lo.y = hi.y - h;
      // With an amount of 0.25 the top quarter stays and v runs from 0 to 0.25, so the picture is
      // cut, not squashed.
      uv.w = amount;
    } else {
      hi.y = lo.y + h;
      uv.y = 1 - amount;
    }
  }
  UiQuad& q = out.addQuad();
  UiQuadBuilder::place(q, f, lo, hi);
  q.colour = drawColour(f);
  q.source = sprite.empty() ? UiQuadSource::Colour : UiQuadSource::Sprite;
  q.sprite = sprite;
  q.uv = uv;
  float px = f.pixelScale().y;
  q.cornerRadius = std::max(0.0f, cornerRadius) * px;
  if (shadow.colour.a > 0) {
    q.shadowColour = shadow.colour;
    q.shadowColour.a *= f.alpha;
    // y is negated because authored offsets point up and pixels count down: (0, -6) at 2 pixels
    // per unit becomes (0, 12).
    q.shadowOffset = glm::vec2(shadow.offset.x, -shadow.offset.y) * px;
    q.shadowSoftness = std::max(0.0f, shadow.softness) * px;
  }
  if (fillMethod == FillMethod::Radial360) {
    q.radialFill = amount;
    q.radialOrigin = std::clamp(fillOrigin, 0, 3);
    q.radialClockwise = fillClockwise;
  }
}

}  // namespace lh
