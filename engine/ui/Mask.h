#pragma once
// Mask: cuts the children of its object to its rectangle, both when drawn and when hit, so a
// scrolling list shows (and answers taps on) only the rows inside its window. The clip is the
// screen rectangle that holds the mask's rectangle.

#include "engine/core/TypeInfo.h"

namespace lh {

class Mask : public Component {
  LH_COMPONENT(Mask, Component)

 public:
  bool showMaskGraphic = true;  // false: the graphics on the mask's own object are not drawn

  static void describe(FieldTable<Mask>& f);
};

}  // namespace lh
