#pragma once
// Canvas: the root of an interface tree, drawn over the 3-D view (screen-space overlay).
// Its rectangle is the whole screen, measured in canvas units (see CanvasScaler on the same
// object; without one a unit is a pixel). Canvases draw in rising `sortOrder`, ties in the
// order they were enabled; the highest gets pointer events first. A canvas inside another
// canvas's tree is an ordinary node of that tree.

#include "engine/core/TypeInfo.h"
#include "engine/ui/UiFrame.h"

namespace lh {

class Canvas : public Component {
  LH_COMPONENT(Canvas, Component)

 public:
  int sortOrder = 0;  // higher draws later, on top

  static void describe(FieldTable<Canvas>& f);

  // No canvas above it.
  bool isRootCanvas() const;
  // Pixels per canvas unit on the present screen.
  float scaleFactor() const;
  // The whole screen as a frame: origin at the screen's centre, y up, in canvas units.
  UiFrame rootFrame() const;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace lh
