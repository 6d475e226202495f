/*
 * Supplies a line's points in world space and keeps the component listed in its world's render
 * scene while enabled.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderScene.h"

namespace lh {

LH_DEFINE_COMPONENT(LineRenderer)

void LineRenderer::describe(FieldTable<LineRenderer>& f) {
  f.field("points", &LineRenderer::points)
      .field("worldSpace", &LineRenderer::worldSpace)
      .field("loop", &LineRenderer::loop)
      .field("widthStart", &LineRenderer::widthStart)
      .field("widthEnd", &LineRenderer::widthEnd)
      .field("colourStart", &LineRenderer::colourStart)
      .field("colourEnd", &LineRenderer::colourEnd)
      .field("additive", &LineRenderer::additive);
}

void LineRenderer::worldPoints(std::vector<glm::vec3>& out) const {
  out.clear();
  if (worldSpace) {
    out.insert(out.end(), points.begin(), points.end());
  } else {
    for (const glm::vec3& p : points) out.push_back(transform().transformPoint(p));
  }
  // Closing repeats the first point, so three points come out as four. Two points are left open,
  // since closing them would only run back over the same segment.
  if (loop && out.size() > 2) out.push_back(out.front());
}

void LineRenderer::onEnable() { RenderScene::of(world()).lines.add(this, slot_); }
void LineRenderer::onDisable() { RenderScene::of(world()).lines.remove(slot_); }

}  // namespace lh
