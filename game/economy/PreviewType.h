#pragma once
// What the shop's preview stage is dressed for.

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace lh {

enum class PreviewType : int32_t {
  Unit = 0,
  Kit = 1,
  Coin = 2,
};
LH_ENUM_NAMES(PreviewType, Unit, Kit, Coin)

}  // namespace lh
