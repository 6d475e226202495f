#pragma once
// CanvasAdapter: fits the portrait layouts to the screen's shape. On a taller or exact 9:16
// screen the canvas blends width and height; on a portrait screen wider than that (a tablet)
// it matches the height, so nothing grows past the bottom, and so does a window a little wider
// than tall (4:3). A landscape window (3:2 and wider) is scaled by its
// shorter side, as a phone is, so the interface reads at a phone's size instead of shrinking
// to fit a portrait column into the window's height; only so far that the canvas keeps
// kLandscapeHeight units, which every screen's landscape arrangement is built to fit. The
// window can be resized at any time, so the shape is checked again whenever its size changes.

#include "engine/core/TypeInfo.h"
#include "engine/ui/CanvasScaler.h"

namespace lh {

class CanvasAdapter : public Component {
  LH_COMPONENT(CanvasAdapter, Component)

 public:
  static constexpr float kPortraitRatio = 0.5625f;  // 9:16, width / height
  static constexpr float kLandscapeHeight = 800;    // canvas units a landscape window keeps at least
  static constexpr float kLandscapeRatio = 1.5f;    // width / height from which a window counts as landscape

  Ref<CanvasScaler> canvasScaler;  // of its object when not authored
  float width = 0;                 // pixels, the screen size last adapted to
  float height = 0;

  static void describe(FieldTable<CanvasAdapter>& f) { f.field("canvasScaler", &CanvasAdapter::canvasScaler); }

  // The match for a screen of this size (of the portrait shapes; a landscape one keeps 1).
  static float matchFor(float width, float height);
  // A window wide enough for the screens' two-column arrangements (3:2 and wider).
  static bool IsLandscape(float width, float height) { return height > 0 && width / height >= kLandscapeRatio; }
  void Adapt();

  void awake() override { Adapt(); }
  void update() override;
};

}  // namespace lh
