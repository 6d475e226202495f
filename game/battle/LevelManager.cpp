/*
 * Connects the game controller to the map of the player's progress. InitMap has to run first: it
 * copies the map template into the world and stores the reference that the forwarding methods go
 * through. InitLevel then activates the level, and start, reset and end requests travel through
 * Map to the current Level. With no map those requests do nothing, and the level queries fall back
 * to defaults.
 */
#include "game/battle/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/storage/ContentLoader.h"
#include "game/battle/CameraController.h"
#include "game/battle/BoosterManager.h"
#include "game/battle/GameController.h"
#include "game/battle/Level.h"
#include "game/battle/Map.h"
#include "game/battle/UnitManager.h"
#include "game/data/PlayerProfile.h"
#include "game/units/BattleData.h"
#include "game/units/UnitRegistry.h"

namespace lh {

LH_DEFINE_COMPONENT(LevelManager)

glm::vec3 LevelManager::curLvDirection() const {
  Map* m = map();
  Level* level = m ? m->curLv.get() : nullptr;
  return level ? level->lvDirection : glm::vec3(0, 0, 1);
}

int LevelManager::TotalEnemiesDied() const {
  UnitManager* units = UnitManager::Instance();
  return units ? units->totalEnemiesDied : 0;
}

int LevelManager::TotalEnemiesSpawned() const {
  Map* m = map();
  Level* level = m ? m->curLv.get() : nullptr;
  return level ? level->totalEnemiesNum : 0;
}

void LevelManager::InitMap() {
  const std::string prefab = BattleData::currentMapPrefab();
  if (prefab.empty()) {
    log::error("No map template for the current progress: the battlefield stays empty");
    return;
  }
  ContentError error;
  GameObject* tmpl = world().system<ContentLoader>().getTemplate(world(), prefab, &error);
  if (!tmpl) {
    log::error("Map template \"{}\" cannot be loaded: {}", prefab, error.text());
    return;
  }
  GameObject* copy = world().instantiate(*tmpl);
  map_ = copy->getComponent<Map>();
  if (!map_) {
    log::error("Map template \"{}\" has no Map component", prefab);
    return;
  }
  // Init places the map and hands out the level records, so it comes before the camera setup here
  // and before InitLevel, which looks levels up by record id.
  map_->Init(BattleData::currentMap().get());
  if (CameraController* camera = world().findObjectOfType<CameraController>()) camera->InitCam();
}

void LevelManager::InitLevel() {
  if (Map* m = map()) m->InitLevel();
  if (UnitRegistry* registry = UnitRegistry::Instance()) registry->InitPlayerUnitData();
  if (BoosterManager* boosters = BoosterManager::Instance()) boosters->InitBooster();
}

void LevelManager::StartLevel() {
  if (Map* m = map()) m->StartLevel();
}

void LevelManager::ResetLevel() {
  if (Map* m = map()) m->ResetLevel();
}

void LevelManager::EndLevel() {
  if (Map* m = map()) m->EndLevel();
}

void LevelManager::NextLevel() {
  // The progress must already be advanced when this runs. Level0 is taken as the start of a new
  // map, which needs the scene loaded again.
  if (PlayerProfile::ProgressId(BattleData::currentProgress()).levelId == LevelID::Level0)
    world().loadScene(GameController::kGameScene);
  InitLevel();
}

void LevelManager::ResetCamera() {
  if (Map* m = map()) m->ResetCamera();
}

}  // namespace lh
