#pragma once
// FontMetrics: how wide and tall the interface font's glyphs are, in em units (multiply by
// the font size for canvas units). The renderer implements it over its TrueType font so texts
// are laid out with the glyphs it will draw; FallbackFontMetrics stands in when there is no
// renderer (headless runs, tests).

namespace lh {

class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  virtual float advance(char32_t codepoint) const = 0;          // em units to the next pen position
  virtual float kerning(char32_t, char32_t) const { return 0; } // em units added between a pair
  virtual float ascent() const = 0;                             // em units above the baseline, > 0
  virtual float descent() const = 0;                            // em units below it, <= 0
  virtual float lineGap() const { return 0; }                   // em units between lines
  float lineHeight() const { return ascent() - descent() + lineGap(); }
};

}  // namespace lh
