/*
 * Answers text layout questions from the billboard atlas, switching to the fallback metrics for
 * sizes while no font is loaded. The font is checked on every call, so a font loaded later takes
 * effect at once.
 */
#include "engine/render/AtlasFontMetrics.h"

#include "engine/render/BillboardAtlas.h"
#include "engine/ui/FallbackFontMetrics.h"

namespace lh {

AtlasFontMetrics::AtlasFontMetrics(BillboardAtlas& atlas) : atlas_(&atlas) {}

float AtlasFontMetrics::advance(char32_t cp) const {
  // Tested before the glyph lookup, where a newline could otherwise get the width of '?'.
  if (cp < 0x20) return 0;  // control characters take no room, as in the fallback
  if (!atlas_->fontLoaded()) return FallbackFontMetrics::shared().advance(cp);
  const AtlasGlyph* g = atlas_->glyph(cp);
  return g ? g->advance : 0;
}

float AtlasFontMetrics::kerning(char32_t a, char32_t b) const {
  return atlas_->fontLoaded() ? atlas_->font().kerning(a, b) : 0;
}

float AtlasFontMetrics::ascent() const {
  return atlas_->fontLoaded() ? atlas_->font().ascent() : FallbackFontMetrics::shared().ascent();
}

float AtlasFontMetrics::descent() const {
  return atlas_->fontLoaded() ? atlas_->font().descent() : FallbackFontMetrics::shared().descent();
}

const AtlasFontMetrics& AtlasFontMetrics::shared() {
  static const AtlasFontMetrics* metrics = new AtlasFontMetrics(BillboardAtlas::shared());
  return *metrics;
}

}  // namespace lh
