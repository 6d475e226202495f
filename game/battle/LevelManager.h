#pragma once
// LevelManager: creates the map of the player's current progress when the game scene starts,
// activates the current level and forwards the game controller's start, reset and end
// requests to it. A scene service.

#include "engine/core/TypeInfo.h"
#include "game/foundation/Singleton.h"

#include <glm/vec3.hpp>

namespace lh {

class Map;

class LevelManager : public Singleton<LevelManager> {
  LH_COMPONENT(LevelManager, Component)
 public:
  // Set by the wave routine once the last wave is out; cleared by the game controller.
  bool isEndOfLevel = false;

  static void describe(FieldTable<LevelManager>&) {}

  Map* map() const { return map_.get(); }
  glm::vec3 curLvDirection() const;
  int TotalEnemiesDied() const;
  // Enemies planned for the whole level (not the number spawned so far).
  int TotalEnemiesSpawned() const;

  // A copy of the current map's template, in place, with the camera bound to it.
  void InitMap();
  // The current level active, player statistics and booster kits ready.
  void InitLevel();
  void StartLevel();
  void ResetLevel();
  void EndLevel();
  // After the progress moved on: a new map reloads the game scene; the next level is
  // prepared all the same (on the old scene until the reload takes effect).
  void NextLevel();
  void ResetCamera();

 private:
  Ref<Map> map_;
};

}  // namespace lh
