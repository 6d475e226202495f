/*
 * Lays out a label and emits it as one glyph run in screen pixels. layoutFor measures and keeps
 * its last result with the inputs that made it, and populate aligns those lines in the box and
 * maps each pen to the screen. The cache changes behind const methods and holds one layout: a call
 * with another box overwrites what an earlier reference points to.
 */
#include "engine/ui/Text.h"

#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace lh {

LH_DEFINE_COMPONENT(Text)

void Text::describe(FieldTable<Text>& f) {
  f.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment)
      .field("wrap", &Text::wrap)
      .field("lineSpacing", &Text::lineSpacing)
      .field("bestFit", &Text::bestFit)
      .field("minFontSize", &Text::minFontSize)
      .field("outlineColour", &Text::outlineColour)
      .field("outlineWidth", &Text::outlineWidth)
      .field("shadowColour", &Text::shadowColour)
      .field("shadowOffset", &Text::shadowOffset);
}

const TextLayout& Text::layoutFor(const UiSystem& ui, glm::vec2 box) const {
  const FontMetrics& m = ui.fontMetrics();
  // Without bestFit the height does not affect the layout, so a constant keeps height changes from
  // forcing a new one.
  const float height = bestFit ? box.y : -1;
  // Compared field by field so a steady label costs no copy of its string.
  if (key_.text == text && key_.size == fontSize && key_.width == box.x && key_.height == height &&
      key_.wrap == wrap && key_.bestFit == bestFit && key_.lineSpacing == lineSpacing &&
      key_.minSize == minFontSize && key_.metrics == &m)
    return layout_;
  key_ = Key{text, fontSize, box.x, height, wrap, bestFit, lineSpacing, minFontSize, &m};
  float size = std::max(fontSize, 0.01f);
  layout_.layout(m, text, size, box.x, wrap, lineSpacing);
  if (bestFit) {
    // One unit at a time: labels are short and this runs only when the text changes.
    float floor = std::clamp(minFontSize, 0.01f, size);
    // Stops at the floor even if the text still does not fit: from 12 with a minimum of 10.5 the
    // sizes are 12, 11, 10.5.
    while (size > floor && (layout_.height() > box.y + 1e-3f || layout_.brokeWords() ||
                            (!wrap && layout_.width() > box.x + 1e-3f))) {
      size = std::max(floor, size - 1);
      layout_.layout(m, text, size, box.x, wrap, lineSpacing);
    }
  }
  fittedSize_ = size;
  return layout_;
}

float Text::fittedFontSize(const UiSystem& ui, glm::vec2 box) const {
  layoutFor(ui, box);
  return fittedSize_;
}

glm::vec2 Text::preferredSize(const UiSystem& ui) const {
  TextLayout l;
  // A local layout leaves the cache alone. Line breaks in the text still count.
  l.layout(ui.fontMetrics(), text, std::max(fontSize, 0.01f), 0, false, lineSpacing);
  return {l.width(), l.height()};
}

void Text::populate(UiDrawList& out, const UiFrame& f, const UiSystem& ui) const {
  if (text.empty()) return;
  glm::vec2 box = f.size();
  const TextLayout& l = layoutFor(ui, box);
  int a = static_cast<int>(alignment);
  // The anchors run row by row: MiddleRight is 5, so 5 % 3 = 2 gives 1 (right) and 5 / 3 = 1 gives
  // 0.5 (middle).
  float hAlign = (a % 3) * 0.5f, vAlign = (a / 3) * 0.5f;  // 0 left/top, 0.5 centre, 1 right/bottom
  float top = (box.y - l.height()) * vAlign;                 // from the box's top, y down

  glm::vec2 ax(f.toScreen[0]), ay(f.toScreen[1]);
  UiGlyphRun& run = out.addRun();
  float px = glm::length(ay);
  // fittedSize_ is set by the layoutFor call above, which has to come first.
  run.fontSize = fittedSize_ * px;
  run.rotation = std::atan2(ax.y, ax.x);
  run.colour = drawColour(f);
  if (outlineColour.a > 0 && outlineWidth > 0) {
    run.outlineColour = outlineColour;
    run.outlineColour.a *= f.alpha;
    run.outlineWidth = outlineWidth * px;
  }
  if (shadowColour.a > 0) {
    run.shadowColour = shadowColour;
    run.shadowColour.a *= f.alpha;
    // Flips y up to y down: at 2 pixels per unit, (2, -2) becomes (4, 4), right and down.
    run.shadowOffset = glm::vec2(shadowOffset.x, -shadowOffset.y) * px;
  }
  run.clip = f.clip;
  const auto& lines = l.lines();
  const auto& glyphs = l.glyphs();
  for (size_t li = 0; li < lines.size(); ++li) {
    const auto& line = lines[li];
    float left = f.min.x + (box.x - line.width) * hAlign;
    // Layout y grows down from the top while the box's y grows up, hence the subtraction from
    // max.y.
    float baseline = f.max.y - (top + l.ascent() + l.lineAdvance() * static_cast<float>(li));
    for (uint32_t k = 0; k < line.count; ++k) {
      const auto& g = glyphs[line.first + k];
      if (g.codepoint == U' ') continue;
      out.addGlyph(g.codepoint, f.toScreenPoint({left + g.x, baseline}));
    }
  }
}

}  // namespace lh
