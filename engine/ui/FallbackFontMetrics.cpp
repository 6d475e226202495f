#include "engine/ui/FallbackFontMetrics.h"

namespace lh {

float FallbackFontMetrics::advance(char32_t c) const {
  if (c == U' ') return kSpaceAdvance;
  if (c < 0x20) return 0;  // control characters take no room
  return kGlyphAdvance;
}

const FallbackFontMetrics& FallbackFontMetrics::shared() {
  static const FallbackFontMetrics metrics;
  return metrics;
}

}  // namespace lh
