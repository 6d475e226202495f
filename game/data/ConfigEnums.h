#pragma once
// The small enumerations of the configuration catalogue. Their value names are text in the
// save document ("Nuke"), in content files and in analytics events, letter for letter.

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace lh {

// What a reward record grants.
enum class RewardType : int32_t {
  Gold = 0,     // coins
  Unit = 1,     // one unit kind, whatever the amount says
  Booster = 2,  // boosters of one kind
};
LH_ENUM_NAMES(RewardType, Gold, Unit, Booster)

// Booster kinds. Count is the number of kinds and never names a booster.
enum class BoosterType : int32_t {
  Nuke = 0,
  Unit = 1,
  Count = 2,
};
LH_ENUM_NAMES(BoosterType, Nuke, Unit, Count)

// The shop list in which a player unit kind is shown; Other puts it in none of the three.
enum class TypeInShop : int32_t {
  Normal = 0,
  VIP = 1,
  Lengendary = 2,
  Other = 3,
};
LH_ENUM_NAMES(TypeInShop, Normal, VIP, Lengendary, Other)

// The look set of a map: every enemy wears the mesh of the current map's skin.
enum class EnemySkin : int32_t {
  City = 0,
  Desert = 1,
  Moon = 2,
};
LH_ENUM_NAMES(EnemySkin, City, Desert, Moon)

}  // namespace lh
