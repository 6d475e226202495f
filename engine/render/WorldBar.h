#pragma once
// WorldBar: a bar floating over an object that always faces the camera (health, charge):
// a dark backing with a border and a fill from the left for `value`.

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Colour.h"

namespace lh {

class WorldBar : public Component {
  LH_COMPONENT(WorldBar, Component)
 public:
  float value = 1;                 // 0..1, the filled share
  glm::vec2 size{1.0f, 0.14f};     // world units (width, height)
  glm::vec3 offset{0, 2, 0};       // from the object's position, world units
  float border = 0.03f;            // world units around the fill
  Colour fillColour{0.35f, 0.85f, 0.35f, 1};
  Colour backColour{0.1f, 0.1f, 0.12f, 0.75f};
  bool hideWhenFull = false;
  bool onTop = true;               // drawn over the scene rather than hidden behind models

  static void describe(FieldTable<WorldBar>& f);
  bool shown() const { return !(hideWhenFull && value >= 0.999f); }
  glm::vec3 anchor() const;        // world position of the bar's centre

  void onEnable() override;
  void onDisable() override;

 private:
  int slot_ = -1;
};

}  // namespace lh
