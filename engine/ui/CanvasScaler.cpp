/*
 * Computes pixels per canvas unit from a screen size and the authored fields alone, keeping no
 * state between calls.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace lh {

LH_DEFINE_COMPONENT(CanvasScaler)

void CanvasScaler::describe(FieldTable<CanvasScaler>& f) {
  f.field("scaleMode", &CanvasScaler::scaleMode)
      .field("referenceResolution", &CanvasScaler::referenceResolution)
      .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .field("scaleFactor", &CanvasScaler::scaleFactor)
      .field("minimumSize", &CanvasScaler::minimumSize);
}

float CanvasScaler::scaleFor(glm::vec2 screen) const {
  if (scaleMode == UiScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  if (scaleMode == UiScaleMode::ShorterSide) {
    float scale = std::min(screen.x, screen.y) / std::min(referenceResolution.x, referenceResolution.y);
    // Caps the scale so the least size still fits: 1000 pixels with a minimum of 500 units allow
    // at most 2.
    if (minimumSize.x > 0) scale = std::min(scale, screen.x / minimumSize.x);
    if (minimumSize.y > 0) scale = std::min(scale, screen.y / minimumSize.y);
    return scale;
  }
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  float w = std::log2(screen.x / referenceResolution.x);
  float h = std::log2(screen.y / referenceResolution.y);
  // Ratios of 4 (width) and 1 (height) give w = 2 and h = 0; a match of 0.5 yields 2^1 = 2.
  return std::exp2(w + (h - w) * match);
}

}  // namespace lh
