#pragma once
// EconomyData: where the shop, the upgrades and the rewards read their configuration and the
// player's profile (the game data service and the profile service), and how they play an
// interface sound. Each answer may be null when the service is missing; callers then do
// nothing.

#include "game/data/BoosterConfig.h"
#include "game/data/DailyRewardConfig.h"
#include "game/data/OnlineRewardConfig.h"
#include "game/data/PlayerUnitConfig.h"
#include "game/data/ShopConfig.h"
#include "game/data/SoundTypes.h"

namespace lh {

class PlayerProfile;

class EconomyData {
 public:
  static PlayerUnitConfig* playerUnits();
  static BoosterConfig* boosters();
  static ShopConfig* shop();
  static DailyRewardConfig* dailyRewards();
  static OnlineRewardConfig* onlineRewards();
  static PlayerProfile* profile();
  static void playSound(UISound sound);
};

}  // namespace lh
