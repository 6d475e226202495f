#pragma once
// GameDataManager: the one way into the game's configuration. It loads the eight
// configuration assets at start-up and answers the questions that combine them with the
// player's progress (the level to play, the map to load, the enemies' look on this map, the
// win wheel's rewards). A persistent service.
//
// Loading checks the content the game cannot run without (every kind, map, level and list the
// rules index); each fault is logged with its file and field, and LoadData() answers false
// so that start-up can stop with that message instead of failing mid-battle.

#include "game/data/BoosterConfig.h"
#include "game/data/DailyRewardConfig.h"
#include "game/data/EnemyUnitConfig.h"
#include "game/data/MapConfig.h"
#include "game/data/OnlineRewardConfig.h"
#include "game/data/PlayerUnitConfig.h"
#include "game/data/ShopConfig.h"
#include "game/data/SoundConfig.h"
#include "game/foundation/MapLevelIndex.h"
#include "engine/core/TypeInfo.h"
#include "game/foundation/Singleton.h"

#include "engine/storage/ResourceStore.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lh {

class PlayerProfile;

class GameDataManager : public TravellerSingleton<GameDataManager> {
  LH_COMPONENT(GameDataManager, Component)
 public:
  static void describe(FieldTable<GameDataManager>&) {}

  // The assets in the order they are loaded.
  static constexpr const char* kAssetNames[] = {"Config_PlayerUnit", "Config_EnemyUnit",   "Config_Shop",
                                                "Config_Map",        "Config_DailyReward", "Config_Booster",
                                                "Config_OnlineReward", "Config_Sound"};

  // Wiring; by default PlayerProfile::Instance().
  void setProfile(PlayerProfile* profile) { profile_ = profile; }

  // Loads the eight assets from the shared resource store (or `store`). A missing or broken
  // asset leaves its property empty. Sets IsDataLoaded in every case; true when every asset
  // loaded and the content holds everything the game needs.
  // The assets are read and checked once per revision of the store: a later call (the
  // start-up check reads them before the start-up scene's services load) takes its own lists
  // of the records already read. Records are never changed in place; lists are (the shop
  // sorts them), so each manager has its own.
  bool LoadData();
  bool LoadData(ResourceStore& store);
  // A set of configuration records built in memory rather than read from the content (a
  // test's small battle, a tool that makes its configuration itself). Any asset may be left
  // null; it reads as missing, as a missing asset does after LoadData.
  struct Config {
    std::shared_ptr<PlayerUnitConfig> playerUnits;
    std::shared_ptr<EnemyUnitConfig> enemyUnits;
    std::shared_ptr<ShopConfig> shop;
    std::shared_ptr<MapConfig> maps;
    std::shared_ptr<DailyRewardConfig> dailyRewards;
    std::shared_ptr<BoosterConfig> boosters;
    std::shared_ptr<OnlineRewardConfig> onlineRewards;
    std::shared_ptr<SoundConfig> sounds;
  };
  // Takes `config` in place of the assets: the manager holds these very records, not copies,
  // so a change the caller makes to them later is what the game reads. The records are not
  // checked (ConfigCheck does that for whoever needs it) and nothing is kept for a later
  // LoadData. Sets IsDataLoaded and clears loadErrors.
  void UseConfig(Config config);
  bool IsDataLoaded() const { return isDataLoaded_; }
  // Every fault found by the last LoadData, in the order found.
  const std::vector<ContentError>& loadErrors() const { return loadErrors_; }

  // The assets (nullptr when missing). The shop and the win wheel change a few records in
  // place; nothing is written back.
  ShopConfig* shopConfig() const { return config_.shop.get(); }
  PlayerUnitConfig* playerUnitConfig() const { return config_.playerUnits.get(); }
  EnemyUnitConfig* enemyUnitConfig() const { return config_.enemyUnits.get(); }
  MapConfig* mapConfig() const { return config_.maps.get(); }
  DailyRewardConfig* dailyRewardConfig() const { return config_.dailyRewards.get(); }
  BoosterConfig* boosterConfig() const { return config_.boosters.get(); }
  OnlineRewardConfig* onlineRewardConfig() const { return config_.onlineRewards.get(); }
  SoundConfig* soundConfig() const { return config_.sounds.get(); }

  int MaxUnitEquipped() const;
  std::shared_ptr<PlayerUnitDataDetail> GetPlayerUnitDataDetail(UnitType kind) const;  // the authored record
  std::shared_ptr<BoosterData> GetBoosterData(BoosterType kind) const;
  std::string GetPlayerUnitSpr(UnitType kind) const;  // icon of the kind's record
  int GetCoinUpgradePerLevel(int level) const;
  std::shared_ptr<MapDataDetail> GetMapDetail(MapID map) const;
  // The template of the current progress's map; logs "Load map: <map>".
  std::string GetMapPrefab() const;
  // The record of the level of the current progress, and of the level just won.
  std::shared_ptr<LevelDataDetail> GetCurLevelData() const;
  std::shared_ptr<LevelDataDetail> GetPrevLevelData() const;
  // The win wheel's rewards for the current progress: coin rewards as new records raised by
  // 50 coins per progress step, the others as the configuration's own records.
  std::vector<std::shared_ptr<RewardData>> GetRewards() const;
  std::vector<UnitType> GetUnitRewards() const;  // a copy of mapConfig.unitRewards
  static constexpr int TotalLevel() { return 21; }  // three maps of seven levels
  // After a won (or skipped) level: the progress moves on and the maximum follows.
  void OnNextLevel();
  // The enemy kind's look on the current progress's map; nullopt when it has none.
  std::optional<EnemySkinItemDetail> GetEnemySkin(UnitType kind) const;

 private:
  PlayerProfile* profile() const;
  std::shared_ptr<LevelDataDetail> LevelOf(const MapLevelIndex& at) const;

  Config config_;  // the records in use, read by LoadData or given by UseConfig
  bool isDataLoaded_ = false;
  std::vector<ContentError> loadErrors_;
  PlayerProfile* profile_ = nullptr;

  // The last configuration read without a fault, and the store revision it was read at.
  struct Read;
  static std::shared_ptr<const Read>& lastRead();
};

}  // namespace lh
