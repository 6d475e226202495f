#pragma once
// RangedTargetDetector: the eyes of a unit that shoots from afar: a sphere as large as the
// unit's attack range (give or take up to 1 unit, so a crowd of one kind does not pick the
// same moment to stop), asked what bodies of the other side stand inside it.

#include "engine/core/TypeInfo.h"
#include "game/units/IDetectTarget.h"

#include <vector>

namespace lh {

class Collider;
class SphereCollider;

class RangedTargetDetector : public Component, public IDetectTarget {
  LH_COMPONENT(RangedTargetDetector, Component)
 public:
  static constexpr float kRangeSpread = 1;  // the radius differs from the range by up to this, units

  static void describe(FieldTable<RangedTargetDetector>&) {}

  // The first unit of the other side whose body the sphere holds, or nullptr; kept in target.
  Unit* FindTarget() override;
  Unit* target() const { return target_.get(); }
  float radius() const;

  void onEnable() override;
  void start() override;
  // Room for a crowd in range is made ahead, so that a look round in a crowded field allocates
  // nothing.
  void prepare() override;

 private:
  static constexpr size_t kInRange = 64;  // bodies in range expected at most (more may come)
  Ref<SphereCollider> detectCol;
  std::vector<Ref<Unit>> potentialTargets;
  Ref<Unit> target_;
  std::vector<Collider*> found_;  // scratch for the overlap query
};

}  // namespace lh
