#pragma once
// FallbackFontMetrics: a fixed-pitch guess at a bold sans font (every glyph a little over half
// an em wide, spaces narrower) so layout works when no font has been read.

#include "engine/ui/FontMetrics.h"

namespace lh {

class FallbackFontMetrics final : public FontMetrics {
 public:
  static constexpr float kGlyphAdvance = 0.6f;  // em; near the average of DejaVu Sans Bold
  static constexpr float kSpaceAdvance = 0.35f; // em
  float advance(char32_t codepoint) const override;
  float ascent() const override { return 0.93f; }
  float descent() const override { return -0.24f; }

  static const FallbackFontMetrics& shared();
};

}  // namespace lh
