#pragma once
// MenuName: which menu of the game scene a menu object is. Only used to look menus up; never
// stored or sent.

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace lh {

enum class MenuName : int32_t {
  MainMenu = 0,
  Shop = 1,
  Setting = 2,
  DailyReward = 3,
  Rewards = 4,
  RateUs = 5,
  Gameplay = 6,
  Win = 7,
  Lose = 8,
  Info = 9,
  None = 10,  // the base class's id: no menu
};
LH_ENUM_NAMES(MenuName, MainMenu, Shop, Setting, DailyReward, Rewards, RateUs, Gameplay, Win, Lose, Info, None)

}  // namespace lh
