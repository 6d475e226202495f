#pragma once
// Team: the side a unit fights for. The lower-case name of PLAYER and ENEMY ("player",
// "enemy") is also the name of that side's scene layer.

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace lh {

enum class Team : int32_t {
  PLAYER = 0,
  ENEMY = 1,
  DEFAULT = 2,  // belongs to neither side
};

LH_ENUM_NAMES(Team, PLAYER, ENEMY, DEFAULT)

}  // namespace lh
