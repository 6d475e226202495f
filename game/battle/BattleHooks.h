#pragma once
// BattleHooks: what the battle sets off in services that live outside it (screens and
// menus, notices, sounds, analytics, the placement controller, effects, kits, camera,
// navigation). Start-up wires each to its service; one left empty does nothing, so a
// headless run or a test wires only what it watches. Main thread only.

#include "game/data/SoundTypes.h"
#include "game/foundation/UnitType.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <utility>

namespace lh {

class GameObject;
class Unit;

struct BattleHooks {
  // Analytics and notices.
  std::function<void(const std::string& name)> logEvent;
  std::function<void(const std::string& text)> notice;
  // Audio.
  std::function<void()> playBGM;
  std::function<void(UISound sound, bool loop)> playSound;
  std::function<void()> stopAllGameplaySound;
  // Menus and screens.
  std::function<void()> showWinScene;
  std::function<void()> showLoseScene;
  std::function<void()> closeAllMenus;
  std::function<void()> showMainMenu;
  std::function<void()> showGameplayUI;
  // The gameplay screen's spawn bar (0..1); left empty when there is no gameplay screen.
  std::function<void(float fraction)> setSpawnProgress;
  // Placement: the kind selected for the player's taps.
  std::function<void(UnitType kind)> selectUnit;
  // Placement: one enemy copy, set up with the unit manager. Empty: the level takes the
  // copy from the pool itself.
  std::function<Unit*(UnitType kind, const glm::vec3& position, const glm::quat& rotation)> spawnEnemyUnit;
  // Every live projectile back to the pool.
  std::function<void()> disableProjectiles;
  // Effects of a death: the floating energy reward and the death burst.
  std::function<void(const glm::vec3& at, int amount)> showEnergyEffect;
  std::function<void(const glm::vec3& at)> playFxDie;
  // Booster kits by template name: prepared with the level, set off by a booster button.
  std::function<void(const std::string& kit)> initKit;
  std::function<void(const std::string& kit)> activeKit;
  // Camera: bind it to the new map; put it on (or glide it to) a level's first control point.
  std::function<void()> initCam;
  std::function<void(GameObject& level, bool glide)> setDefaultCamPos;
  // Navigation: build the map's navigation mesh from its static geometry.
  std::function<void(GameObject& map)> buildNavMesh;

  static BattleHooks& shared();

  // Calls `hook` when it is wired.
  template <class F, class... A>
  static void fire(const F& hook, A&&... args) {
    if (hook) hook(std::forward<A>(args)...);
  }
};

}  // namespace lh
