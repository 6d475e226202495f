/*
 * Keeps a beam aimed, drawn and harmful with no outside trigger. start() takes the carrier's
 * statistics, opens one repeating attack and aims; update() aims again. Aim() casts a ray and
 * writes the result to the line, the capsule and the spark, while a tween started in onEnable()
 * drives the width separately.
 */
#include "game/combat/Lazer.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/combat/AttackLookup.h"
#include "game/foundation/Constant.h"

#include <glm/geometric.hpp>

namespace lh {

LH_DEFINE_COMPONENT(Lazer)

void Lazer::start() {
  // A null lookup leaves the present AtkData alone. This comes before Attack() so that the hits
  // start from the carrier's numbers.
  if (auto stats = AttackLookup::UnitStatsOf(*this)) AtkData = std::move(stats);
  Attack();
  if (LineRenderer* line = lineRenderer.get()) {
    line->worldSpace = false;
    if (line->points.size() < 2) line->points.resize(2);
    const GameObject* from = startPoint.get();
    line->points[0] = from ? Component::transform().inverseTransformPoint(from->transform().position()) : glm::vec3(0);
  }
  Aim();
}

void Lazer::onEnable() {
  // From whatever width it has now, so a beam switched on and off keeps growing smoothly.
  Ref<Lazer> self(this);
  // Both lambdas hold a Ref and test it, since the tween may still run once the beam is gone.
  tweens::to<float>(*this, [self] { return self ? self->width_ : 0.0f; },
                    [self](float w) {
                      if (Lazer* l = self.get()) {
                        l->width_ = w;
                        l->ApplyWidth();
                      }
                    },
                    kFullWidth, kGrowSeconds);
}

void Lazer::ApplyWidth() {
  LineRenderer* line = lineRenderer.get();
  if (!line) return;
  // A negative base means not yet read. Scaling starts from the authored widths: 0.2 at 1.5 gives
  // 0.3, where scaling the current width would compound at each step.
  if (baseStart_ < 0) {
    baseStart_ = line->widthStart;
    baseEnd_ = line->widthEnd;
  }
  line->widthStart = baseStart_ * width_;
  line->widthEnd = baseEnd_ * width_;
}

void Lazer::update() { Aim(); }

void Lazer::Aim() {
  Transform& self = Component::transform();
  dir = isFoward ? self.forward() : self.up();
  const glm::vec3 localDir = isFoward ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const GameObject* from = startPoint.get();
  const glm::vec3 origin = from ? from->transform().position() : self.position();
  const float length = glm::length(dir);
  const glm::vec3 along = length > 1e-5f ? dir / length : glm::vec3(0, 0, 1);

  Physics::raycastAll(origin, along, hits_, kReach, mask, TriggerQuery::Collide);
  const RaycastHit* nearest = nullptr;
  for (const RaycastHit& hit : hits_) {
    const GameObject& o = hit.collider->gameObject();
    if (!o.compareTag(Constant::TAKE_DAMAGE_TAG) && !o.compareTag(Constant::GROUND_TAG) &&
        !o.compareTag(Constant::OBSTACLE_TAG))
      continue;
    // No order is assumed among the hits, so the shortest distance is searched for.
    if (!nearest || hit.distance < nearest->distance) nearest = &hit;
  }

  LineRenderer* line = lineRenderer.get();
  CapsuleCollider* capsule = atkCol.get();
  if (nearest) {
    if (line && line->points.size() >= 2) line->points[1] = self.inverseTransformPoint(nearest->point);
    if (capsule) {
      // A hit at 10 gives height 11 centred at 5, so the capsule reaches half a unit past the
      // surface and overlaps the body.
      capsule->height = nearest->distance + 1;
      capsule->center = glm::vec3(0, 0, nearest->distance * 0.5f);
    }
    if (GameObject* spark = fxSpark.get()) spark->transform().setPosition(nearest->point);
  } else {
    if (line && line->points.size() >= 2) line->points[1] = localDir * kFreeLength;
    if (capsule) {
      capsule->height = kReach;
      capsule->center = glm::vec3(0, 0, kReach * 0.5f);
    }
  }
}

}  // namespace lh
