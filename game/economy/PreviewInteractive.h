#pragma once
// PreviewInteractive: turns drags on the preview picture into the model's rotation. While a
// finger drags, the model follows it; after release it keeps turning and slows down, losing
// `acceleration` of its speed every frame.

#include "engine/core/TypeInfo.h"
#include "engine/ui/PointerHandler.h"

#include <glm/glm.hpp>

namespace lh {

class PreviewInteractive : public Component, public PointerHandler {
  LH_COMPONENT(PreviewInteractive, Component)
 public:
  static constexpr float kRestSpeed = 0.01f;  // pixels per frame below which the model stops

  float acceleration = 0.3f;  // share of the spin speed lost per frame after release, clamped to 0..1
  glm::vec2 v0{0};            // spin speed, screen pixels per event or frame
  bool isDragging = false;    // a finger is down on the picture

  static void describe(FieldTable<PreviewInteractive>& f) { f.field("acceleration", &PreviewInteractive::acceleration); }

  void onPointerDown(const PointerEvent&) override { isDragging = true; }
  void onPointerUp(const PointerEvent&) override { isDragging = false; }
  bool handlesDrag() const override { return true; }
  void onDrag(const PointerEvent& e) override;
  void update() override;
};

}  // namespace lh
