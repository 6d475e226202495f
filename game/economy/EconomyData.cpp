/*
 * Gives the economy screens one place to reach configuration, profile and sounds. Nothing is
 * cached: each getter asks for the current instance again, and a configuration getter answers null
 * while there is no data manager.
 */
#include "game/economy/EconomyData.h"

#include "game/interface/MenuServices.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerProfile.h"

namespace lh {

PlayerUnitConfig* EconomyData::playerUnits() {
  GameDataManager* d = GameDataManager::Instance();
  return d ? d->playerUnitConfig() : nullptr;
}
BoosterConfig* EconomyData::boosters() {
  GameDataManager* d = GameDataManager::Instance();
  return d ? d->boosterConfig() : nullptr;
}
ShopConfig* EconomyData::shop() {
  GameDataManager* d = GameDataManager::Instance();
  return d ? d->shopConfig() : nullptr;
}
DailyRewardConfig* EconomyData::dailyRewards() {
  GameDataManager* d = GameDataManager::Instance();
  return d ? d->dailyRewardConfig() : nullptr;
}
OnlineRewardConfig* EconomyData::onlineRewards() {
  GameDataManager* d = GameDataManager::Instance();
  return d ? d->onlineRewardConfig() : nullptr;
}
// The profile is looked up apart from the data manager, so a configuration that is present says
// nothing about the profile; test each.
PlayerProfile* EconomyData::profile() { return PlayerProfile::Instance(); }

void EconomyData::playSound(UISound sound) { MenuServices::PlaySound(sound); }

}  // namespace lh
