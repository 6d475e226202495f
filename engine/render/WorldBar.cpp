/*
 * Lists the bar's fields by name for the type's field table and keeps the bar registered in its
 * world's RenderScene from enable to disable, both calls sharing slot_.
 */
#include "engine/render/WorldBar.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderScene.h"

namespace lh {

LH_DEFINE_COMPONENT(WorldBar)

void WorldBar::describe(FieldTable<WorldBar>& f) {
  f.field("value", &WorldBar::value)
      .field("size", &WorldBar::size)
      .field("offset", &WorldBar::offset)
      .field("border", &WorldBar::border)
      .field("fillColour", &WorldBar::fillColour)
      .field("backColour", &WorldBar::backColour)
      .field("hideWhenFull", &WorldBar::hideWhenFull)
      .field("onTop", &WorldBar::onTop);
}

// The offset is added unrotated and unscaled, so turning the object does not swing the bar around
// it.
glm::vec3 WorldBar::anchor() const { return transform().position() + offset; }

void WorldBar::onEnable() { RenderScene::of(world()).bars.add(this, slot_); }
void WorldBar::onDisable() { RenderScene::of(world()).bars.remove(slot_); }

}  // namespace lh
