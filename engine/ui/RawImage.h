#pragma once
// RawImage: a texture shown over the node's rectangle, such as a camera's render target (the
// preview of a model). Content names the texture; code may hand over a renderer handle.

#include "engine/ui/Graphic.h"

#include <string>

namespace lh {

class RawImage : public Graphic {
  LH_COMPONENT(RawImage, Graphic)

 public:
  std::string textureName;       // a texture the renderer knows by name; used when `texture` is 0
  uint32_t texture = 0;          // renderer's texture handle, set by code; 0 = none
  glm::vec4 uvRect{0, 0, 1, 1};  // u0, v0, u1, v1 of the texture shown; v = 0 is the top row

  static void describe(FieldTable<RawImage>& f);
  void populate(UiDrawList& out, const UiFrame& f, const UiSystem& ui) const override;
};

}  // namespace lh
