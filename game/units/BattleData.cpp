/*
 * Answers battle queries by forwarding them to the game data and profile singletons, keeping no
 * state of its own. Each call looks the service up again, and a missing one gives a null or zero
 * result. The map and level lookups turn the progress number into ids through
 * PlayerProfile::ProgressId, and the level is searched inside the map found first.
 */
#include "game/units/BattleData.h"

#include "engine/core/Log.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerProfile.h"

namespace lh {

namespace {
GameDataManager* service() { return GameDataManager::Instance(); }
}  // namespace

const PlayerUnitConfig* BattleData::playerUnitConfig() {
  GameDataManager* s = service();
  return s ? s->playerUnitConfig() : nullptr;
}

const EnemyUnitConfig* BattleData::enemyUnitConfig() {
  GameDataManager* s = service();
  return s ? s->enemyUnitConfig() : nullptr;
}

const MapConfig* BattleData::mapConfig() {
  GameDataManager* s = service();
  return s ? s->mapConfig() : nullptr;
}

const BoosterConfig* BattleData::boosterConfig() {
  GameDataManager* s = service();
  return s ? s->boosterConfig() : nullptr;
}

PlayerProfile* BattleData::profile() { return PlayerProfile::Instance(); }

int BattleData::currentProgress() {
  PlayerProfile* p = profile();
  return p ? p->UserData().currentProgress : 0;
}

std::shared_ptr<MapDataDetail> BattleData::currentMap() {
  const MapConfig* maps = mapConfig();
  const MapID id = PlayerProfile::ProgressId(currentProgress()).mapId;
  // A missing configuration and a missing record end in the same error and a null result.
  auto map = maps ? maps->GetMapDetail(id) : nullptr;
  if (!map) log::error("Config_Map has no record for {}", enumName(id));
  return map;
}

std::shared_ptr<LevelDataDetail> BattleData::currentLevel() {
  auto map = currentMap();
  // No second message here, as currentMap has already logged the failure.
  if (!map) return nullptr;
  const LevelID id = PlayerProfile::ProgressId(currentProgress()).levelId;
  auto level = map->GetLevelDetail(id);
  if (!level) log::error("{} has no level {}", enumName(map->id), enumName(id));
  return level;
}

std::string BattleData::currentMapPrefab() {
  auto map = currentMap();
  if (!map) return {};
  log::info("Load map: {}", enumName(map->id));
  return map->prefab;
}

void BattleData::OnNextLevel() {
  // Without the service the call does nothing.
  if (GameDataManager* s = service()) s->OnNextLevel();
}

}  // namespace lh
