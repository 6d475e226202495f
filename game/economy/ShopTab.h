#pragma once
// The shop's tabs and the two looks of a tab button.

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace lh {

// The shop's current tab; also the index of the tab's button.
enum class ShopTab : int32_t {
  Unit = 0,
  Booster = 1,
  Coin = 2,
};
LH_ENUM_NAMES(ShopTab, Unit, Booster, Coin)

// How a tab button looks: the current tab's button is Active, the others Deactive.
enum class ButtonActiveType : int32_t {
  Active = 0,
  Deactive = 1,
};
LH_ENUM_NAMES(ButtonActiveType, Active, Deactive)

}  // namespace lh
