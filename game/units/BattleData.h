#pragma once
// BattleData: where the battle reads its configuration and the player's progress: the game
// data service and the player profile of the current world. Whoever wants the battle to play
// other records hands them to that world's GameDataManager.

#include "game/data/BoosterConfig.h"
#include "game/data/EnemyUnitConfig.h"
#include "game/data/MapConfig.h"
#include "game/data/PlayerUnitConfig.h"

#include <memory>
#include <string>

namespace lh {

class PlayerProfile;

class BattleData {
 public:
  static const PlayerUnitConfig* playerUnitConfig();
  static const EnemyUnitConfig* enemyUnitConfig();
  static const MapConfig* mapConfig();
  static const BoosterConfig* boosterConfig();
  static PlayerProfile* profile();
  // The player's progress (levels won, over all maps); 0 without a profile.
  static int currentProgress();
  // The authored record of the current progress's map and level; nullptr (with an error)
  // when there is none.
  static std::shared_ptr<MapDataDetail> currentMap();
  static std::shared_ptr<LevelDataDetail> currentLevel();
  // The template name of the current progress's map; empty when there is none.
  static std::string currentMapPrefab();
  // A won or skipped level: the progress moves on and is stored.
  static void OnNextLevel();
};

}  // namespace lh
