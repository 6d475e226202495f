#pragma once
// Graphic: something an interface node draws (image, picture, text). It gives its quads or
// glyphs to the draw list, and, when it is a raycast target, it is what a pointer hits.
// Several graphics on one object draw in component order.

#include "engine/core/TypeInfo.h"
#include "engine/ui/UiFrame.h"

#include <glm/glm.hpp>

namespace lh {

class UiDrawList;
class UiSystem;

class Graphic : public Component {
  LH_COMPONENT(Graphic, Component)

 public:
  glm::vec4 colour{1};        // RGBA 0..1, authored as [r, g, b, a]
  bool raycastTarget = true;  // pointers hit it (and stop at it)

  static void describe(FieldTable<Graphic>& f);

  // Adds what it draws in frame `f`.
  virtual void populate(UiDrawList& out, const UiFrame& f, const UiSystem& ui) const = 0;

  // Multiplies the colour while a selectable shows a state (pressed, disabled); not authored.
  void setTint(const glm::vec4& tint) { tint_ = tint; }
  const glm::vec4& tint() const { return tint_; }
  // The colour drawn: colour x tint, opacity x the canvas groups' alpha.
  glm::vec4 drawColour(const UiFrame& f) const {
    glm::vec4 c = colour * tint_;
    c.a *= f.alpha;
    return c;
  }
  float alpha() const { return colour.a; }
  void setAlpha(float a) { colour.a = a; }

 private:
  glm::vec4 tint_{1};
};

}  // namespace lh
