#pragma once
// Ease: the shape of a tween's progress over its duration. ease(e, t) maps the played fraction
// t (0..1) to the fraction of the way from the start value to the end value. Every curve gives
// exactly 0 at t = 0 and exactly 1 at t = 1; the back and elastic curves overshoot in between
// (out-back peaks about 10 % past the end), which the sliding and popping menus rely on.

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace lh {

enum class Ease : uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,  // the default of every tween but shakes
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  OutElastic,
};
LH_ENUM_NAMES(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
              InOutCubic, InExpo, OutExpo, InOutExpo, InBack, OutBack, InOutBack, InBounce, OutBounce,
              OutElastic)

// The eased fraction for a played fraction t; t outside 0..1 is clamped first.
float ease(Ease e, float t);

}  // namespace lh
