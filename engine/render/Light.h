#pragma once
// Light: the sun. It shines along its object's +Z, in its colour, and casts the scene's
// shadows. A scene has one; without any, RenderSettings' sun is used.

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Colour.h"

namespace lh {

class Light : public Component {
  LH_COMPONENT(Light, Component)
 public:
  Colour colour{1.0f, 0.93f, 0.80f, 1};
  float intensity = 0.75f;  // 0..2
  bool shadows = true;

  static void describe(FieldTable<Light>& f);
  glm::vec3 direction() const;  // the way the light travels, unit length

  void onEnable() override;
  void onDisable() override;

 private:
  int slot_ = -1;
};

}  // namespace lh
