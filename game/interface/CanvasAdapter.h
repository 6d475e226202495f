#pragma once
// CanvasAdapter: fits the portrait layouts to the screen's shape. On a screen wider than 9:16
// (a landscape window, a tablet) the canvas matches the height, so nothing grows past the
// bottom; on a taller or exact 9:16 screen it blends width and height. The window can be
// resized at any time, so the shape is checked again whenever the screen size changes.

#include "engine/core/TypeInfo.h"
#include "engine/ui/CanvasScaler.h"

namespace lh {

class CanvasAdapter : public Component {
  LH_COMPONENT(CanvasAdapter, Component)

 public:
  static constexpr float kPortraitRatio = 0.5625f;  // 9:16, width / height

  Ref<CanvasScaler> canvasScaler;  // of its object when not authored
  float width = 0;                 // pixels, the screen size last adapted to
  float height = 0;

  static void describe(FieldTable<CanvasAdapter>& f) { f.field("canvasScaler", &CanvasAdapter::canvasScaler); }

  // The match for a screen of this size.
  static float matchFor(float width, float height);
  void Adapt();

  void awake() override { Adapt(); }
  void update() override;
};

}  // namespace lh
