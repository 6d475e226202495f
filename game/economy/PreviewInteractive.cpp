/*
 * Spins the shop's model with the last drag movement: while dragging, onDrag passes it on
 * directly, and after release update repeats it, shrinking until it counts as rest.
 */
#include "game/economy/PreviewInteractive.h"

#include "game/economy/ShopPreview.h"

#include <algorithm>

namespace lh {

LH_DEFINE_COMPONENT(PreviewInteractive)

void PreviewInteractive::onDrag(const PointerEvent& e) {
  v0 = e.delta;
  if (ShopPreview* preview = ShopPreview::Instance()) preview->RotateModel({v0.x, v0.y, 0});
}

void PreviewInteractive::update() {
  // During a drag v0 is left alone, so the last event's movement becomes the starting speed at
  // release.
  if (isDragging) return;
  // With the default 0.3, a speed of 10 goes to 7, then 4.9, and falls below kRestSpeed after 20
  // frames. A share of 1 stops the model at once; 0 keeps it turning.
  v0 += (glm::vec2(0) - v0) * std::clamp(acceleration, 0.0f, 1.0f);
  if (glm::length(v0) < kRestSpeed) {
    v0 = glm::vec2(0);
    return;
  }
  if (ShopPreview* preview = ShopPreview::Instance()) preview->RotateModel({v0.x, v0.y, 0});
}

}  // namespace lh
