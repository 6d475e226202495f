#pragma once
// LevelID: one of the seven levels of a map. The names go into analytics events.

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace lh {

enum class LevelID : int32_t {
  Level0 = 0,
  Level1 = 1,
  Level2 = 2,
  Level3 = 3,
  Level4 = 4,
  Level5 = 5,
  Level6 = 6,
  Count = 7,  // levels per map
};

LH_ENUM_NAMES(LevelID, Level0, Level1, Level2, Level3, Level4, Level5, Level6, Count)

}  // namespace lh
