#pragma once
// MapID: one of the three battle maps, played in this order and then again from the first.
// The names go into analytics events and the log.

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace lh {

enum class MapID : int32_t {
  Map1 = 0,
  Map2 = 1,
  Map3 = 2,
  Count = 3,  // the number of maps
};

LH_ENUM_NAMES(MapID, Map1, Map2, Map3, Count)

}  // namespace lh
