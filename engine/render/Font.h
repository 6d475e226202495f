#pragma once
// Font: a TrueType font file, read with stb_truetype, that renders glyphs as signed
// distance fields: each texel holds how far it lies from the glyph's edge (128 = on the
// edge, higher inside), so one small bitmap draws crisp at any size and takes an outline.

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lh {

struct GlyphBitmap {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // width * height distance values, rows top down
  float advance = 0;            // em units to the next glyph's origin
  glm::vec2 topLeft{0};         // em units from the pen position on the baseline (y up)
};

class Font {
 public:
  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Reads the file; false (and a line logged) when it is missing or no TrueType font.
  bool load(const std::string& path);
  bool loaded() const;
  // Pixels per em at which glyphs are rendered, and the distance range in pixels.
  static constexpr int kPixelsPerEm = 48;
  static constexpr int kPadding = 5;
  bool hasGlyph(char32_t codepoint) const;
  // The glyph's distance field; false when the font has no such glyph.
  bool render(char32_t codepoint, GlyphBitmap* out) const;
  float kerning(char32_t a, char32_t b) const;  // em units
  float ascent() const;   // em units above the baseline
  float descent() const;  // em units below (negative)

  // Splits UTF-8 into code points; broken sequences become U+FFFD.
  static std::vector<char32_t> decodeUtf8(std::string_view text);
  // The same into `out` (cleared first), so a caller can keep one buffer for every frame.
  static void decodeUtf8(std::string_view text, std::vector<char32_t>& out);
  // The system's bold sans font as fontconfig finds it (DejaVu Sans Bold, from the package
  // fonts-dejavu-core), "" when it has no bold TrueType face to offer.
  static std::string defaultPath();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lh
