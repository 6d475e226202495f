#pragma once
// TextLayout: a text broken into lines and glyphs for one font size and box width. Words wrap
// at spaces; a word longer than the box is broken between letters; "\n" always breaks.
// Positions are canvas units from the box's top-left corner, y down; the pen of each glyph
// stands on its line's baseline.

#include "engine/ui/FontMetrics.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace lh {

class TextLayout {
 public:
  struct Glyph {
    char32_t codepoint;
    float x;  // pen, from the line's left end
  };
  struct Line {
    uint32_t first = 0, count = 0;  // into glyphs
    float width = 0;                // canvas units
  };

  // Lays out `text` at `fontSize` units per em. `maxWidth` <= 0 or `wrap` false: no wrapping.
  void layout(const FontMetrics& metrics, std::string_view utf8, float fontSize, float maxWidth, bool wrap,
              float lineSpacing);

  const std::vector<Glyph>& glyphs() const { return glyphs_; }
  const std::vector<Line>& lines() const { return lines_; }
  float width() const;                      // the widest line
  float height() const { return height_; }  // top of the first line to the bottom of the last
  float lineAdvance() const { return lineAdvance_; }  // baseline to baseline
  float ascent() const { return ascent_; }            // box top to the first baseline
  // True when some word had to be broken between letters to fit.
  bool brokeWords() const { return brokeWords_; }

  // Splits UTF-8 into code points; a broken sequence gives U+FFFD and the rest is kept.
  static void decodeUtf8(std::string_view text, std::vector<char32_t>& out);

 private:
  std::vector<char32_t> codepoints_;
  std::vector<Glyph> glyphs_;
  std::vector<Line> lines_;
  float height_ = 0, lineAdvance_ = 0, ascent_ = 0;
  bool brokeWords_ = false;
};

}  // namespace lh
