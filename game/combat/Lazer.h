#pragma once
// Lazer: a beam that is always live. Every frame it reaches from its start point along its
// object's forward (or up) direction to the first body, ground or obstacle it meets, at most
// 100 units; its damaging capsule follows, so bodies inside it are hit at once and then every
// 0.3 s, and bodies behind what stops it are not touched. It fights with the statistics of the
// unit that carries it. It widens to full strength over two seconds whenever it is enabled.

#include "engine/core/TypeInfo.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/AttackBase.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace lh {

class Lazer : public AttackBase, public virtual IMultipleTarget {
  LH_COMPONENT(Lazer, AttackBase)
 public:
  static constexpr float kHitInterval = 0.3f;  // game seconds between the beam's hits
  static constexpr float kReach = 100;         // units the ray looks ahead
  static constexpr float kFullWidth = 1.5f;    // width multiplier the beam grows to
  static constexpr float kGrowSeconds = 2;     // game seconds to grow to it
  static constexpr float kFreeLength = 1000;   // local length of the drawn beam when it meets nothing

  Ref<LineRenderer> lineRenderer;  // the beam's look (authored)
  Ref<GameObject> startPoint;      // where the beam leaves (authored; its own object otherwise)
  uint32_t mask = Physics::kDefaultRaycastLayers;  // layers the beam's ray meets
  Ref<CapsuleCollider> atkCol;     // the damaging beam body, along local z, tagged "Attack" (authored)
  Ref<GameObject> fxSpark;         // the spark at the point the beam meets (authored)
  bool isFoward = true;            // along the object's forward; its up when false
  glm::vec3 dir{0, 0, 1};          // the last direction, world space

  static void describe(FieldTable<Lazer>& f) {
    f.field("lineRenderer", &Lazer::lineRenderer)
        .field("startPoint", &Lazer::startPoint)
        .field("mask", &Lazer::mask)
        .field("atkCol", &Lazer::atkCol)
        .field("fxSpark", &Lazer::fxSpark)
        .field("isFoward", &Lazer::isFoward);
  }

  bool IsAttackable(IDamageable*) override { return true; }
  void Attack() override { CreateHitInfo(kHitInterval); }
  std::vector<IDamageable*>& Targets() override { return targets_; }
  float widthMultiplier() const { return width_; }

  void start() override;
  void onEnable() override;
  void update() override;

 private:
  // Points the beam and its capsule at what the ray meets now.
  void Aim();
  void ApplyWidth();

  float width_ = 1;             // the beam's width multiplier now
  float baseStart_ = -1;        // the authored widths, kept on the first frame
  float baseEnd_ = -1;
  std::vector<RaycastHit> hits_;       // reused every frame
  std::vector<IDamageable*> targets_;  // not used: the capsule finds its bodies
};

}  // namespace lh
