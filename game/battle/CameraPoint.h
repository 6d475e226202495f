#pragma once
// CameraPoint: a marker under a level that stands for one camera pose (its own position
// and rotation). The level takes its ground-focus points, in `order`, as the poses the
// battle camera goes to; its first child is a visible marker for editing, hidden in play.

#include "engine/core/TypeInfo.h"

#include <cstdint>

namespace lh {

enum class CameraPointType : int32_t { TurretFocus = 0, BossFocus = 1, GroundFocus = 2 };
LH_ENUM_NAMES(CameraPointType, TurretFocus, BossFocus, GroundFocus)

class CameraPoint : public Component {
  LH_COMPONENT(CameraPoint, Component)
 public:
  int32_t order = 0;                                  // place in the level's camera sequence
  CameraPointType type = CameraPointType::GroundFocus;  // only ground-focus points are used

  // Content calls the kind "pointType": "type" names the component in a description.
  static void describe(FieldTable<CameraPoint>& f) {
    f.field("order", &CameraPoint::order).field("pointType", &CameraPoint::type);
  }
};

}  // namespace lh
