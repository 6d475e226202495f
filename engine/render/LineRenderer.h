#pragma once
// LineRenderer: a ribbon through a list of points, always turned to face the camera
// (laser beams, aim lines, lightning). Width and colour run from the first point to the last.

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Colour.h"

#include <vector>

namespace lh {

class LineRenderer : public Component {
  LH_COMPONENT(LineRenderer, Component)
 public:
  std::vector<glm::vec3> points;  // world units; in the object's space unless worldSpace
  bool worldSpace = true;
  bool loop = false;              // joins the last point back to the first
  float widthStart = 0.1f, widthEnd = 0.1f;  // world units
  Colour colourStart{1, 1, 1, 1};
  Colour colourEnd{1, 1, 1, 1};
  bool additive = false;          // glowing beams add light instead of covering

  static void describe(FieldTable<LineRenderer>& f);
  // The points in world space.
  void worldPoints(std::vector<glm::vec3>& out) const;

  void onEnable() override;
  void onDisable() override;

 private:
  int slot_ = -1;
};

}  // namespace lh
