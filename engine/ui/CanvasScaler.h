#pragma once
// CanvasScaler: how big a canvas unit is on the real screen. Layouts are authored for one
// reference resolution; on another screen the canvas is scaled to fit its width, its height
// or a blend of both (taken in log space, so a screen twice as wide and half as tall as the
// reference keeps scale 1 at a match of 0.5). Or the reference's shorter side is fitted to the
// screen's shorter side, so a layout reads at the same size on a phone and a landscape window,
// as far as the canvas keeps a least size that its layouts are built to fit.

#include "engine/core/TypeInfo.h"

#include <glm/glm.hpp>

namespace lh {

enum class UiScaleMode : uint8_t {
  ConstantPixelSize,   // one canvas unit = `scaleFactor` pixels whatever the screen
  ScaleWithScreenSize, // the reference resolution is fitted to the screen
  ShorterSide,         // the reference's shorter side to the screen's, within `minimumSize`
};
LH_ENUM_NAMES(UiScaleMode, ConstantPixelSize, ScaleWithScreenSize, ShorterSide)

class CanvasScaler : public Component {
  LH_COMPONENT(CanvasScaler, Component)

 public:
  UiScaleMode scaleMode = UiScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{576, 1024};  // canvas units the layout is authored for, > 0
  float matchWidthOrHeight = 0;              // 0 = fit the width, 1 = the height, between = blend
  float scaleFactor = 1;                     // pixels per unit for ConstantPixelSize, > 0
  glm::vec2 minimumSize{0};                  // ShorterSide: canvas units kept at least each way (0 = any)

  static void describe(FieldTable<CanvasScaler>& f);

  // Pixels per canvas unit on a screen of this size (pixels). 1 for a degenerate screen or
  // reference.
  float scaleFor(glm::vec2 screenSize) const;
};

}  // namespace lh
