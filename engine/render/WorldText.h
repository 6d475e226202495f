#pragma once
// WorldText: a line of text floating in the world, facing the camera (damage numbers,
// rewards, labels). Bold sans, with an outline so it reads over any background; it grows
// with its object's scale, so a tween on the scale makes it pop.

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Colour.h"

#include <string>

namespace lh {

enum class TextAlign { Left, Centre, Right };
LH_ENUM_NAMES(TextAlign, Left, Centre, Right)

class WorldText : public Component {
  LH_COMPONENT(WorldText, Component)
 public:
  std::string text;                 // UTF-8; one line
  float height = 0.6f;              // world units of one em
  glm::vec3 offset{0, 0, 0};        // from the object's position, world units
  Colour colour{1, 1, 1, 1};
  Colour outlineColour{0.1f, 0.1f, 0.15f, 1};
  float outline = 0.18f;            // 0..0.45: outline thickness as a share of the glyph edge range
  TextAlign align = TextAlign::Centre;
  bool onTop = true;

  static void describe(FieldTable<WorldText>& f);
  glm::vec3 anchor() const;

  void onEnable() override;
  void onDisable() override;

 private:
  int slot_ = -1;
};

}  // namespace lh
