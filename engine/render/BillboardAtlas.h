#pragma once
// BillboardAtlas: the one single-channel texture that every camera-facing quad samples:
// the glyphs of the text font as distance fields, plus the shapes particles and bars are
// made of (soft disc, disc, square, ring, spark and a solid cell). Glyphs outside ASCII
// are rendered the first time they are asked for; `version` moves on whenever pixels change
// so the GPU copy can follow.

#include "engine/render/Font.h"
#include "engine/render/ParticleSystem.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lh {

struct AtlasGlyph {
  float advance = 0;      // em units
  glm::vec2 topLeft{0};   // em units from the pen on the baseline, y up
  glm::vec2 size{0};      // em units
  glm::vec4 uv{0};        // u0, v at the bottom, u1, v at the top
  bool visible = false;   // false for spaces
};

class BillboardAtlas {
 public:
  static constexpr int kSize = 1024;  // texels per side

  BillboardAtlas();
  // Loads the font and renders ASCII; false (logged) when the font cannot be read, after
  // which texts draw nothing but shapes still work.
  bool loadFont(const std::string& path);
  bool fontLoaded() const { return font_.loaded(); }
  const Font& font() const { return font_; }

  // The glyph for a code point, rendered on first use; '?' for one the font lacks. Null
  // only when no font is loaded.
  const AtlasGlyph* glyph(char32_t cp);
  glm::vec4 shapeUv(ParticleLook look) const;
  glm::vec4 solidUv() const { return solid_; }
  // Width of a line in em units, kerning included.
  float textWidth(std::string_view utf8);

  int width() const { return kSize; }
  int height() const { return kSize; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  uint64_t version() const { return version_; }

  // The process-wide atlas, its font loaded on first use from Font::defaultPath().
  static BillboardAtlas& shared();

 private:
  bool pack(int w, int h, int* x, int* y);
  glm::vec4 cellUv(int x, int y, int w, int h) const;
  void drawShapes();

  Font font_;
  std::vector<uint8_t> pixels_;
  std::unordered_map<char32_t, AtlasGlyph> glyphs_;
  glm::vec4 shapes_[5];
  glm::vec4 solid_{0};
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  uint64_t version_ = 1;
  bool full_ = false;
  std::vector<char32_t> decoded_;  // scratch for textWidth
};

}  // namespace lh
