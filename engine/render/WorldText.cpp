/*
 * Lists the text's fields by name for the type's field table and keeps it in the texts of its
 * world's RenderScene while enabled, with slot_ shared by add and remove.
 */
#include "engine/render/WorldText.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderScene.h"

namespace lh {

LH_DEFINE_COMPONENT(WorldText)

void WorldText::describe(FieldTable<WorldText>& f) {
  f.field("text", &WorldText::text)
      .field("height", &WorldText::height)
      .field("offset", &WorldText::offset)
      .field("colour", &WorldText::colour)
      .field("outlineColour", &WorldText::outlineColour)
      .field("outline", &WorldText::outline)
      .field("align", &WorldText::align)
      .field("onTop", &WorldText::onTop);
}

// The object's own rotation and scale leave the offset as it is; only its position moves the
// anchor.
glm::vec3 WorldText::anchor() const { return transform().position() + offset; }

void WorldText::onEnable() { RenderScene::of(world()).texts.add(this, slot_); }
void WorldText::onDisable() { RenderScene::of(world()).texts.remove(slot_); }

}  // namespace lh
