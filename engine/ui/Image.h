#pragma once
// Image: a sprite (or a plain colour) filling the node's rectangle, tinted by the colour. It
// can show only part of itself (a bar filling up, a pie for a cool-down), keep the sprite's
// shape, and be drawn as a rounded panel with a soft drop shadow.

#include "engine/ui/Graphic.h"

#include <string>

namespace lh {

enum class FillMethod : uint8_t {
  None,        // the whole image
  Horizontal,  // a bar along x; origin 0 = from the left, 1 = from the right
  Vertical,    // a bar along y; origin 0 = from the bottom, 1 = from the top
  Radial360,   // a pie; origin 0 bottom, 1 right, 2 top, 3 left
};
LH_ENUM_NAMES(FillMethod, None, Horizontal, Vertical, Radial360)

// A soft shadow under a panel.
struct UiShadow {
  glm::vec4 colour{0};    // alpha 0 = no shadow
  glm::vec2 offset{0, -6}; // canvas units, y up (the default drops it below)
  float softness = 12;    // canvas units over which it fades out, >= 0

  static void describe(FieldTable<UiShadow>& f) {
    f.field("colour", &UiShadow::colour).field("offset", &UiShadow::offset).field("softness", &UiShadow::softness);
  }
};

class Image : public Graphic {
  LH_COMPONENT(Image, Graphic)

 public:
  std::string sprite;          // sprite name, a picture or an atlas cell the renderer looks up by
                               // name; "" or a name with no picture = a plain colour
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;        // share shown, 0..1 (clamped when drawn)
  int fillOrigin = 0;          // see FillMethod
  bool fillClockwise = true;   // radial fills
  bool preserveAspect = false; // fit the sprite's own shape inside the rectangle, centred
  float cornerRadius = 0;      // canvas units; rounded panel corners
  UiShadow shadow;

  static void describe(FieldTable<Image>& f);
  void populate(UiDrawList& out, const UiFrame& f, const UiSystem& ui) const override;
};

}  // namespace lh
