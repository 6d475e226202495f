/*
 * Picks the canvas scaler's mode from the screen's shape, on waking and again whenever update sees
 * a pixel size other than the one last adapted to.
 */
#include "game/interface/CanvasAdapter.h"

#include "engine/ui/UiSystem.h"

namespace lh {

LH_DEFINE_COMPONENT(CanvasAdapter)

float CanvasAdapter::matchFor(float w, float h) { return h > 0 && w / h > kPortraitRatio ? 1.0f : 0.5f; }

void CanvasAdapter::Adapt() {
  if (!canvasScaler) canvasScaler = gameObject().getComponent<CanvasScaler>();
  const glm::vec2 screen = world().system<UiSystem>().screenSize();
  // Stored before the scaler check, so without a scaler update does not call Adapt every frame.
  width = screen.x;
  height = screen.y;
  CanvasScaler* s = canvasScaler.get();
  if (!s) return;
  s->matchWidthOrHeight = matchFor(width, height);
  s->scaleMode = IsLandscape(width, height) ? UiScaleMode::ShorterSide : UiScaleMode::ScaleWithScreenSize;
  s->minimumSize = {0, kLandscapeHeight};
}

void CanvasAdapter::update() {
  const glm::vec2 screen = world().system<UiSystem>().screenSize();
  if (screen.x != width || screen.y != height) Adapt();
}

}  // namespace lh
