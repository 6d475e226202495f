#pragma once
// PortalID: which of a level's portals a wave comes out of; each portal carries one.

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace lh {

enum class PortalID : int32_t {
  Portal0 = 0,
  Portal1 = 1,
  Portal2 = 2,
  Portal3 = 3,
  Portal4 = 4,
};

LH_ENUM_NAMES(PortalID, Portal0, Portal1, Portal2, Portal3, Portal4)

}  // namespace lh
