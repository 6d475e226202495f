/*
 * Adds one quad showing a texture over the node's whole rectangle, or none while neither a handle
 * nor a name is set.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiQuadBuilder.h"

namespace lh {

LH_DEFINE_COMPONENT(RawImage)

void RawImage::describe(FieldTable<RawImage>& f) {
  f.field("textureName", &RawImage::textureName).field("uvRect", &RawImage::uvRect);
}

void RawImage::populate(UiDrawList& out, const UiFrame& f, const UiSystem&) const {
  if (texture == 0 && textureName.empty()) return;  // nothing to show yet
  UiQuad& q = out.addQuad();
  UiQuadBuilder::place(q, f, f.min, f.max);
  q.colour = drawColour(f);
  q.source = UiQuadSource::Texture;
  // The quad carries both handle and name; no choice between them is made here.
  q.texture = texture;
  q.sprite = textureName;
  q.uv = uvRect;
}

}  // namespace lh
