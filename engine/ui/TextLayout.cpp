/*
 * Turns UTF-8 text into positioned glyphs grouped in lines. layout decodes the bytes, then walks
 * the code points with a pen that returns to 0 on each new line. A line is a range into the one
 * glyph array, so its glyphs must be pushed before it is closed, and the next line starts at the
 * array's current size.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace lh {

void TextLayout::decodeUtf8(std::string_view s, std::vector<char32_t>& out) {
  out.clear();
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      // Skips one byte, not the whole sequence, so a valid character after a broken lead byte
      // survives.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
}

float TextLayout::width() const {
  float w = 0;
  for (auto& l : lines_) w = std::max(w, l.width);
  return w;
}

void TextLayout::layout(const FontMetrics& m, std::string_view utf8, float size, float maxWidth, bool wrap,
                        float lineSpacing) {
  decodeUtf8(utf8, codepoints_);
  glyphs_.clear();
  lines_.clear();
  brokeWords_ = false;
  const bool wraps = wrap && maxWidth > 0;
  const float eps = 1e-3f;

  auto advanceOf = [&](size_t i) {
    float a = m.advance(codepoints_[i]) * size;
    if (i + 1 < codepoints_.size()) a += m.kerning(codepoints_[i], codepoints_[i + 1]) * size;
    return a;
  };
  // Trailing spaces do not count towards a line's width.
  auto closeLine = [&](Line& line) {
    float w = 0;
    for (uint32_t k = 0; k < line.count; ++k) {
      const Glyph& g = glyphs_[line.first + k];
      if (g.codepoint != U' ') w = std::max(w, g.x + m.advance(g.codepoint) * size);
    }
    line.width = w;
    lines_.push_back(line);
  };

  Line line;
  float pen = 0;
  size_t i = 0;
  const size_t n = codepoints_.size();
  while (i < n) {
    char32_t c = codepoints_[i];
    if (c == U'\n') {
      closeLine(line);
      line = Line{static_cast<uint32_t>(glyphs_.size()), 0, 0};
      pen = 0;
      ++i;
      continue;
    }
    // A space does not start a new line even past the edge.
    if (c == U' ' || !wraps) {
      glyphs_.push_back({c, pen});
      ++line.count;
      pen += advanceOf(i);
      ++i;
      continue;
    }
    // A word: measure it whole, move it to a new line if it does not fit here.
    size_t end = i;
    float wordWidth = 0;
    while (end < n && codepoints_[end] != U' ' && codepoints_[end] != U'\n') wordWidth += advanceOf(end++);
    // With a width of 100 and the pen at 70, a word of 40 moves down. The count test avoids an
    // empty line before a first word.
    if (pen + wordWidth > maxWidth + eps && line.count > 0) {
      closeLine(line);
      line = Line{static_cast<uint32_t>(glyphs_.size()), 0, 0};
      pen = 0;
    }
    for (size_t k = i; k < end; ++k) {
      float a = advanceOf(k);
      // The pen > 0 test puts at least one glyph on a line however narrow the box. With letters of
      // 40 in a width of 100, the third (80 + 40) starts a new line.
      if (pen + a > maxWidth + eps && pen > 0 && wordWidth > maxWidth + eps) {
        brokeWords_ = true;
        closeLine(line);
        line = Line{static_cast<uint32_t>(glyphs_.size()), 0, 0};
        pen = 0;
      }
      glyphs_.push_back({codepoints_[k], pen});
      ++line.count;
      pen += a;
    }
    i = end;
  }
  // Runs for empty text too, so lines_ has an entry and size() - 1 below cannot wrap round.
  closeLine(line);

  ascent_ = m.ascent() * size;
  lineAdvance_ = m.lineHeight() * size * lineSpacing;
  height_ = (m.ascent() - m.descent()) * size + lineAdvance_ * static_cast<float>(lines_.size() - 1);
}

}  // namespace lh
