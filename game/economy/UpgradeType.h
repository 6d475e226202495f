#pragma once
// The account-wide upgrades and the two ways of paying for a step.

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace lh {

// Which account-wide level an upgrade widget raises.
enum class UpgradeType : int32_t {
  HP = 0,
  ATK = 1,
};
LH_ENUM_NAMES(UpgradeType, HP, ATK)

// The face an upgrade button shows: pay with coins, or watch an advertisement.
enum class UpgradeWay : int32_t {
  Coin = 0,
  Ads = 1,
};
LH_ENUM_NAMES(UpgradeWay, Coin, Ads)

}  // namespace lh
