#pragma once
// AtlasFontMetrics: the interface's font metrics read from the glyphs the renderer draws
// (the shared billboard atlas, DejaVu Sans Bold), so texts are laid out exactly as they will
// be shown. Stands in for the fallback metrics when the font cannot be read.

#include "engine/ui/FontMetrics.h"

namespace lh {

class BillboardAtlas;

class AtlasFontMetrics final : public FontMetrics {
 public:
  explicit AtlasFontMetrics(BillboardAtlas& atlas);

  float advance(char32_t codepoint) const override;
  float kerning(char32_t a, char32_t b) const override;
  float ascent() const override;
  float descent() const override;

  // Over BillboardAtlas::shared(); lives for the run.
  static const AtlasFontMetrics& shared();

 private:
  BillboardAtlas* atlas_;  // glyphs are rendered into it on first use, hence not const
};

}  // namespace lh
