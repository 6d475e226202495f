/*
 * Records where its object has been as points on a clock of its own, and is listed in the scene's
 * trails from enabling until disabling. Each late update drops the points that have outlived the
 * lifetime, then adds one if the object has moved far enough.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderScene.h"

#include <algorithm>

namespace lh {

LH_DEFINE_COMPONENT(TrailRenderer)

void TrailRenderer::describe(FieldTable<TrailRenderer>& f) {
  f.field("lifetime", &TrailRenderer::lifetime)
      .field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .field("maxPoints", &TrailRenderer::maxPoints)
      .field("widthStart", &TrailRenderer::widthStart)
      .field("widthEnd", &TrailRenderer::widthEnd)
      .field("colourStart", &TrailRenderer::colourStart)
      .field("colourEnd", &TrailRenderer::colourEnd)
      .field("emitting", &TrailRenderer::emitting)
      .field("additive", &TrailRenderer::additive);
}

void TrailRenderer::onEnable() {
  // A pooled projectile starts a fresh trail where it now is, not from its last life.
  maxPoints = std::clamp(maxPoints, 2, 256);
  points_.clear();
  points_.reserve(size_t(maxPoints));
  clock_ = 0;
  points_.push_back({transform().position(), clock_});
  RenderScene::of(world()).trails.add(this, slot_);
}

void TrailRenderer::onDisable() {
  RenderScene::of(world()).trails.remove(slot_);
  points_.clear();
}

void TrailRenderer::advance(float dt) {
  clock_ += std::max(0.0f, dt);
  const float life = std::max(0.01f, lifetime);
  // Points lie oldest first, so the search stops at the first one still alive: at clock 1.0 with a
  // lifetime of 0.35, those born before 0.65 go.
  size_t dead = 0;
  while (dead < points_.size() && clock_ - points_[dead].born > life) ++dead;
  if (dead) points_.erase(points_.begin(), points_.begin() + long(dead));
  if (!emitting) return;
  const glm::vec3 here = transform().position();
  // The distance is taken from the last recorded point, so slow steps add up until they reach the
  // minimum; the floor of 1e-4 keeps an object at rest from adding points.
  if (points_.empty() || glm::distance(points_.back().position, here) >= std::max(1e-4f, minVertexDistance)) {
    if (int(points_.size()) >= maxPoints) points_.erase(points_.begin());
    points_.push_back({here, clock_});
  }
}

void TrailRenderer::lateUpdate() { advance(world().clock().deltaTime); }

}  // namespace lh
