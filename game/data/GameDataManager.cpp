/*
 * Loads the eight configuration assets into config_ and answers questions about them, some for the
 * level the player has reached. LoadData parses each asset, runs ConfigCheck over the whole set
 * and, when no fault turned up, stores a snapshot common to all managers; a later load from the
 * same store at the same revision copies it instead of reading again. Getters return an empty
 * value when their part of the configuration is absent, and those that depend on progress use a
 * default position when there is no profile.
 */
#include "game/data/GameDataManager.h"

#include "engine/core/Log.h"
#include "game/data/ConfigCheck.h"
#include "game/data/FieldReader.h"
#include "game/data/PlayerProfile.h"
#include "game/data/SaveRepair.h"

#include <fmt/format.h>

namespace lh {

LH_DEFINE_COMPONENT(GameDataManager)

namespace {

// Gives the file name for fault messages; a name the store has no path for is reported as the name
// plus ".json".
std::string fileOf(const ResourceStore& store, const std::string& name) {
  return store.pathOf(name).value_or(name + ".json");
}

// One asset: parsed into its record, or nullptr with the fault logged and kept.
template <class T>
std::shared_ptr<T> loadAsset(ResourceStore& store, const char* name, std::vector<ContentError>& errors) {
  ContentError error;
  std::optional<nlohmann::json> json;
  // An absent asset is reported here together with the folder searched; other failures are left
  // for loadJson to describe in `error`.
  if (!store.has(name))
    error = {name + std::string(".json"), {}, fmt::format("missing from the content folder '{}'", store.root())};
  else
    json = store.loadJson(name, &error);
  if (!json) {
    log::error("{}", error.text());
    errors.push_back(std::move(error));
    return nullptr;
  }
  // The record is returned only when the whole read succeeds, so a half-filled one never reaches
  // config_. FieldError is itself a std::exception, so its handler must stand first or the field
  // path would be lost.
  auto asset = std::make_shared<T>();
  try {
    if (!json->is_object()) fields::expected("an object", *json);
    from_json(*json, *asset);
  } catch (const FieldError& e) {
    ContentError fault{fileOf(store, name), e.path(), e.what()};
    log::error("{}", fault.text());
    errors.push_back(std::move(fault));
    return nullptr;
  } catch (const std::exception& e) {
    ContentError fault{fileOf(store, name), {}, e.what()};
    log::error("{}", fault.text());
    errors.push_back(std::move(fault));
    return nullptr;
  }
  return asset;
}

}  // namespace

bool GameDataManager::LoadData() { return LoadData(ResourceStore::shared()); }

// The last configuration that loaded without a fault, with the store and revision it came from.
// The store pointer serves only for comparison.
struct GameDataManager::Read {
  const ResourceStore* store = nullptr;
  uint64_t revision = 0;
  std::shared_ptr<const PlayerUnitConfig> playerUnit;
  std::shared_ptr<const EnemyUnitConfig> enemyUnit;
  std::shared_ptr<const ShopConfig> shop;
  std::shared_ptr<const MapConfig> map;
  std::shared_ptr<const DailyRewardConfig> dailyReward;
  std::shared_ptr<const BoosterConfig> booster;
  std::shared_ptr<const OnlineRewardConfig> onlineReward;
  std::shared_ptr<const SoundConfig> sound;
};

// Returns a reference so that LoadData can replace the snapshot; it is null until a load succeeds.
std::shared_ptr<const GameDataManager::Read>& GameDataManager::lastRead() {
  static std::shared_ptr<const Read> read;
  return read;
}

bool GameDataManager::LoadData(ResourceStore& store) {
  loadErrors_.clear();
  // The snapshot counts only for the same store object at an unchanged revision; otherwise all
  // eight assets are read again.
  if (const auto& read = lastRead(); read && read->store == &store && read->revision == store.revision()) {
    // Copies of the top-level records: their lists are this manager's own.
    config_.playerUnits = std::make_shared<PlayerUnitConfig>(*read->playerUnit);
    // The list holds shared pointers, so the copy has its own order but the same records: sorting
    // it stays local, while changing a record would show in the snapshot and in other copies.
    config_.enemyUnits = std::make_shared<EnemyUnitConfig>(*read->enemyUnit);
    config_.shop = std::make_shared<ShopConfig>(*read->shop);
    config_.maps = std::make_shared<MapConfig>(*read->map);
    config_.dailyRewards = std::make_shared<DailyRewardConfig>(*read->dailyReward);
    config_.boosters = std::make_shared<BoosterConfig>(*read->booster);
    config_.onlineRewards = std::make_shared<OnlineRewardConfig>(*read->onlineReward);
    config_.sounds = std::make_shared<SoundConfig>(*read->sound);
    isDataLoaded_ = true;
    return true;
  }
  // A failed asset leaves a null pointer and the next one is still read, so one run gathers the
  // faults of them all.
  config_.playerUnits = loadAsset<PlayerUnitConfig>(store, "Config_PlayerUnit", loadErrors_);
  config_.enemyUnits = loadAsset<EnemyUnitConfig>(store, "Config_EnemyUnit", loadErrors_);
  config_.shop = loadAsset<ShopConfig>(store, "Config_Shop", loadErrors_);
  config_.maps = loadAsset<MapConfig>(store, "Config_Map", loadErrors_);
  config_.dailyRewards = loadAsset<DailyRewardConfig>(store, "Config_DailyReward", loadErrors_);
  config_.boosters = loadAsset<BoosterConfig>(store, "Config_Booster", loadErrors_);
  config_.onlineRewards = loadAsset<OnlineRewardConfig>(store, "Config_OnlineReward", loadErrors_);
  config_.sounds = loadAsset<SoundConfig>(store, "Config_Sound", loadErrors_);

  // These are borrowed pointers, null for assets that failed to load; config_ keeps ownership.
  ConfigCheck::Assets assets{config_.playerUnits.get(), config_.enemyUnits.get(),   config_.shop.get(),
                             config_.maps.get(),        config_.dailyRewards.get(), config_.boosters.get(),
                             config_.onlineRewards.get(), config_.sounds.get()};
  for (ContentError& fault : ConfigCheck::Run(assets, [&](const std::string& n) { return fileOf(store, n); })) {
    log::error("{}", fault.text());
    loadErrors_.push_back(std::move(fault));
  }
  // This is set with faults too; success is told by the return value and an empty loadErrors_.
  isDataLoaded_ = true;
  if (!loadErrors_.empty()) {
    log::error("The game's configuration has {} fault(s); the game cannot start with it", loadErrors_.size());
    return false;
  }
  // Kept as read, before anyone sorts a list: the copies handed out later start from here.
  auto read = std::make_shared<Read>();
  read->store = &store;
  read->revision = store.revision();
  // Having no faults means loadAsset returned a record for each asset, so all eight pointers can
  // be dereferenced from here on.
  read->playerUnit = std::make_shared<PlayerUnitConfig>(*config_.playerUnits);
  read->enemyUnit = std::make_shared<EnemyUnitConfig>(*config_.enemyUnits);
  read->shop = std::make_shared<ShopConfig>(*config_.shop);
  read->map = std::make_shared<MapConfig>(*config_.maps);
  read->dailyReward = std::make_shared<DailyRewardConfig>(*config_.dailyRewards);
  read->booster = std::make_shared<BoosterConfig>(*config_.boosters);
  read->onlineReward = std::make_shared<OnlineRewardConfig>(*config_.onlineRewards);
  read->sound = std::make_shared<SoundConfig>(*config_.sounds);
  lastRead() = std::move(read);
  return true;
}

// Takes the given configuration as it is, without running ConfigCheck or touching the snapshot. A
// later LoadData replaces it.
void GameDataManager::UseConfig(Config config) {
  config_ = std::move(config);
  loadErrors_.clear();
  isDataLoaded_ = true;
}

// A profile set on this manager goes before the global instance. Callers here test the result for
// null.
PlayerProfile* GameDataManager::profile() const { return profile_ ? profile_ : PlayerProfile::Instance(); }

int GameDataManager::MaxUnitEquipped() const { return config_.playerUnits ? config_.playerUnits->maxUnitEquipped : 0; }

std::shared_ptr<PlayerUnitDataDetail> GameDataManager::GetPlayerUnitDataDetail(UnitType kind) const {
  return config_.playerUnits ? config_.playerUnits->GetUnitDataDetail(kind) : nullptr;
}

std::shared_ptr<BoosterData> GameDataManager::GetBoosterData(BoosterType kind) const {
  return config_.boosters ? config_.boosters->GetBoosterData(kind) : nullptr;
}

std::string GameDataManager::GetPlayerUnitSpr(UnitType kind) const {
  auto record = GetPlayerUnitDataDetail(kind);
  if (!record) {
    log::error("Config_PlayerUnit has no record for {}", enumName(kind));
    return {};
  }
  return record->icon;
}

int GameDataManager::GetCoinUpgradePerLevel(int level) const {
  return config_.playerUnits ? config_.playerUnits->GetCoinToUpgrade(level) : 0;
}

std::shared_ptr<MapDataDetail> GameDataManager::GetMapDetail(MapID map) const {
  return config_.maps ? config_.maps->GetMapDetail(map) : nullptr;
}

std::string GameDataManager::GetMapPrefab() const {
  PlayerProfile* p = profile();
  const MapID map = p ? p->GetCurrentProgressId().mapId : MapID::Map1;
  log::info("Load map: {}", enumName(map));
  return config_.maps ? config_.maps->GetMapPrefab(map) : std::string();
}

// Serves both the current and the previous level. The map is found first because levels are looked
// up within it; the error line tells which of the two was missing, and the result is nullptr
// either way.
std::shared_ptr<LevelDataDetail> GameDataManager::LevelOf(const MapLevelIndex& at) const {
  auto map = GetMapDetail(at.mapId);
  if (!map) {
    log::error("Config_Map has no record for {}", enumName(at.mapId));
    return nullptr;
  }
  auto level = map->GetLevelDetail(at.levelId);
  if (!level) log::error("{} has no level {}", enumName(at.mapId), enumName(at.levelId));
  return level;
}

std::shared_ptr<LevelDataDetail> GameDataManager::GetCurLevelData() const {
  PlayerProfile* p = profile();
  return LevelOf(p ? p->GetCurrentProgressId() : MapLevelIndex{});
}

std::shared_ptr<LevelDataDetail> GameDataManager::GetPrevLevelData() const {
  PlayerProfile* p = profile();
  return LevelOf(p ? p->GetPrevProgressId() : MapLevelIndex{});
}

std::vector<std::shared_ptr<RewardData>> GameDataManager::GetRewards() const {
  std::vector<std::shared_ptr<RewardData>> list;
  if (!config_.maps) return list;
  PlayerProfile* p = profile();
  const int progress = p ? p->UserData().currentProgress : 0;
  for (const auto& reward : config_.maps->rewards) {
    if (reward->rewardType == RewardType::Gold) {
      // Gold grows by 50 per step of progress: an authored 100 at progress 3 gives 250. The sum
      // goes into a new record because adding it to the configuration's own would pile up with
      // each call.
      auto coins = std::make_shared<RewardData>();
      coins->rewardType = RewardType::Gold;
      coins->icon = reward->icon;
      coins->amount = reward->amount + 50 * progress;
      list.push_back(std::move(coins));
    } else {
      // This is the configuration's own record, not a copy, so a change made by the caller would
      // change the configuration.
      list.push_back(reward);
    }
  }
  return list;
}

std::vector<UnitType> GameDataManager::GetUnitRewards() const {
  return config_.maps ? config_.maps->unitRewards : std::vector<UnitType>{};
}

void GameDataManager::OnNextLevel() {
  PlayerProfile* p = profile();
  if (!p) return;
  PlayerPersistentData& d = p->UserData();
  // The old value is kept because the test below asks where the player stood before. If
  // TotalLevel() is 20, a previous value of 19 can only raise maxProgress, while 20 sets it to the
  // current progress even when that is lower.
  const int previous = d.currentProgress;
  // Limiting before adding keeps the result within kMaxProgress, so a player already there stays
  // there.
  d.currentProgress = std::min(previous, SaveRepair::kMaxProgress - 1) + 1;
  // Beyond the authored levels the maximum simply follows the current progress.
  if (previous > TotalLevel() - 1 || d.currentProgress > d.maxProgress) d.maxProgress = d.currentProgress;
  // The fields were changed directly in the profile's data, so the profile is told once both are
  // set.
  p->OnSaveDataModified();
}

std::optional<EnemySkinItemDetail> GameDataManager::GetEnemySkin(UnitType kind) const {
  PlayerProfile* p = profile();
  auto map = GetMapDetail(p ? p->GetCurrentProgressId().mapId : MapID::Map1);
  auto enemy = config_.enemyUnits ? config_.enemyUnits->GetUnitDataDetail(kind) : nullptr;
  if (!map || !enemy) {
    log::error("No enemy look for {}: its record or the current map's record is missing", enumName(kind));
    return std::nullopt;
  }
  // The first skin for the current map's look wins. A kind without one gives nullopt with no error
  // line, unlike the missing records above.
  for (const auto& skin : enemy->allSkins)
    if (skin.skinType == map->skin) return skin;
  return std::nullopt;
}

}  // namespace lh
