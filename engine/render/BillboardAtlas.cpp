/*
 * Fills one square coverage texture with procedural shapes and font glyphs, and hands out the UV
 * rectangles to sample them. Shapes are packed once at construction; glyphs follow into the space
 * left, each cached under its code point. Both go through the same packing pen, which only moves
 * forward, so space is never reclaimed. Changing pixels raises the version, which tells holders of
 * a copy to refresh it.
 */
#include "engine/render/BillboardAtlas.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace lh {

namespace {
constexpr int kShapeCell = 64;

float smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
}  // namespace

BillboardAtlas::BillboardAtlas() : pixels_(size_t(kSize) * kSize, 0) { drawShapes(); }

BillboardAtlas& BillboardAtlas::shared() {
  static BillboardAtlas atlas;
  // Set before the attempt, so a missing or unreadable font is tried and logged once, not on every
  // call.
  static bool tried = false;
  if (!tried) {
    tried = true;
    const std::string path = Font::defaultPath();
    if (path.empty())
      log::error("font: fontconfig finds no bold TrueType font such as DejaVu Sans Bold (package "
                 "fonts-dejavu-core); world texts are not drawn");
    else
      atlas.loadFont(path);
  }
  return atlas;
}

// Fills rows from left to right; a row is as tall as its tallest cell. The pen starts at 1 and one
// empty texel follows each cell, so filtering does not bleed between neighbours. The 8 x 8 solid
// cell lands at (1, 1) and moves the pen to x = 10, where the first 64-texel shape goes. On false,
// x and y are left untouched.
bool BillboardAtlas::pack(int w, int h, int* x, int* y) {
  if (w + 2 > kSize || h + 2 > kSize) return false;
  if (penX_ + w + 1 > kSize) {
    penX_ = 1;
    penY_ += rowHeight_ + 1;
    rowHeight_ = 0;
  }
  if (penY_ + h + 1 > kSize) return false;
  *x = penX_;
  *y = penY_;
  penX_ += w + 1;
  rowHeight_ = std::max(rowHeight_, h);
  return true;
}

glm::vec4 BillboardAtlas::cellUv(int x, int y, int w, int h) const {
  const float s = 1.0f / kSize;
  // Rows are stored top first, so the bottom edge of a cell has the larger v.
  return {float(x) * s, float(y + h) * s, float(x + w) * s, float(y) * s};
}

void BillboardAtlas::drawShapes() {
  // Solid: a small block of full coverage, sampled at its middle only.
  int x = 0, y = 0;
  pack(8, 8, &x, &y);
  for (int j = 0; j < 8; ++j)
    for (int i = 0; i < 8; ++i) pixels_[size_t(y + j) * kSize + size_t(x + i)] = 255;
  const float mid = 1.0f / kSize;
  // All four values name the cell's centre, so a quad of any size samples full coverage and never
  // reaches the edge.
  solid_ = {(float(x) + 4) * mid, (float(y) + 4) * mid, (float(x) + 4) * mid, (float(y) + 4) * mid};

  for (int look = 0; look < 5; ++look) {
    pack(kShapeCell, kShapeCell, &x, &y);
    for (int j = 0; j < kShapeCell; ++j)
      for (int i = 0; i < kShapeCell; ++i) {
        // Texel centres mapped to -1..1: column 0 gives -0.984 and column 63 gives 0.984, which
        // keeps the shapes symmetric.
        const float u = (float(i) + 0.5f) / kShapeCell * 2 - 1, v = (float(j) + 0.5f) / kShapeCell * 2 - 1;
        const float r = std::sqrt(u * u + v * v);
        float a = 0;
        switch (ParticleLook(look)) {
          case ParticleLook::SoftDisc: a = std::pow(std::clamp(1 - r, 0.0f, 1.0f), 1.6f); break;
          case ParticleLook::Disc: a = 1 - smooth(0.86f, 0.98f, r); break;
          case ParticleLook::Square: a = (1 - smooth(0.9f, 0.99f, std::abs(u))) * (1 - smooth(0.9f, 0.99f, std::abs(v))); break;
          case ParticleLook::Ring: a = smooth(0.62f, 0.72f, r) * (1 - smooth(0.86f, 0.97f, r)); break;
          case ParticleLook::Spark: {
            // Four thin rays and a bright core.
            const float ray = std::max((1 - smooth(0.0f, 0.16f, std::abs(u))) * (1 - std::abs(v)),
                                       (1 - smooth(0.0f, 0.16f, std::abs(v))) * (1 - std::abs(u)));
            a = std::clamp(std::max(ray, std::pow(std::clamp(1 - r * 2.2f, 0.0f, 1.0f), 1.2f)), 0.0f, 1.0f);
            break;
          }
        }
        pixels_[size_t(y + j) * kSize + size_t(x + i)] = uint8_t(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
      }
    shapes_[look] = cellUv(x, y, kShapeCell, kShapeCell);
  }
  ++version_;
}

glm::vec4 BillboardAtlas::shapeUv(ParticleLook look) const {
  const int k = std::clamp(int(look), 0, 4);
  return shapes_[k];
}

bool BillboardAtlas::loadFont(const std::string& path) {
  if (!font_.load(path)) return false;
  // Invalidates every glyph pointer handed out before.
  glyphs_.clear();
  for (char32_t c = 32; c < 127; ++c) glyph(c);
  return true;
}

const AtlasGlyph* BillboardAtlas::glyph(char32_t cp) {
  if (!font_.loaded()) return nullptr;
  if (auto it = glyphs_.find(cp); it != glyphs_.end()) return &it->second;
  // A missing character borrows the entry for '?'. When '?' itself cannot be had the result is
  // null, which also ends the recursion. A space is let through because it needs only an advance.
  if (!font_.hasGlyph(cp) && cp != ' ') return cp == '?' ? nullptr : glyph('?');
  GlyphBitmap bmp;
  if (!font_.render(cp, &bmp)) return cp == '?' ? nullptr : glyph('?');
  AtlasGlyph g;
  g.advance = bmp.advance;
  g.topLeft = bmp.topLeft;
  const float em = float(Font::kPixelsPerEm);
  g.size = {float(bmp.width) / em, float(bmp.height) / em};
  int x = 0, y = 0;
  if (bmp.width > 0 && bmp.height > 0) {
    if (!pack(bmp.width, bmp.height, &x, &y)) {
      // The flag keeps this warning to one line however many characters fail to fit.
      if (!full_) log::warn("font: the text atlas is full; further new characters show as '?'");
      full_ = true;
      return cp == '?' ? nullptr : glyph('?');
    }
    for (int j = 0; j < bmp.height; ++j)
      std::copy_n(&bmp.pixels[size_t(j) * bmp.width], bmp.width, &pixels_[size_t(y + j) * kSize + size_t(x)]);
    g.uv = cellUv(x, y, bmp.width, bmp.height);
    g.visible = true;
    ++version_;
  }
  // Adding entries to an unordered_map does not move existing ones, so returned pointers survive
  // later glyphs.
  return &(glyphs_[cp] = g);
}

float BillboardAtlas::textWidth(std::string_view utf8) {
  float w = 0;
  char32_t prev = 0;
  Font::decodeUtf8(utf8, decoded_);
  for (char32_t cp : decoded_) {
    const AtlasGlyph* g = glyph(cp);
    // A character without a glyph leaves prev alone, so kerning joins the drawn characters on
    // either side of it.
    if (!g) continue;
    if (prev) w += font_.kerning(prev, cp);
    w += g->advance;
    prev = cp;
  }
  return w;
}

}  // namespace lh
