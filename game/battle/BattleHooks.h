#pragma once
// BattleHooks: what the battle sets off in the layers built on top of it: the screens and
// menus, notices, the floating energy reward, and analytics. Each world keeps its own table,
// set by the game session's one wiring; one left empty does nothing. Everything the battle
// reaches inside its own libraries (sounds, effects, placement, kits, camera, navigation) it
// calls directly. Main thread only.

#include "engine/core/World.h"

#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace lh {

struct BattleHooks : WorldSystem {
  // Analytics and notices.
  std::function<void(const std::string& name)> logEvent;
  std::function<void(const std::string& text)> notice;
  // Menus and screens.
  std::function<void()> showWinScene;
  std::function<void()> showLoseScene;
  std::function<void()> closeAllMenus;
  std::function<void()> showMainMenu;
  std::function<void()> showGameplayUI;
  // The gameplay screen's spawn bar (0..1).
  std::function<void(float fraction)> setSpawnProgress;
  // The floating energy reward of a death.
  std::function<void(const glm::vec3& at, int amount)> showEnergyEffect;
  // The win and lose screens' "watch again": the battle just played, replayed.
  std::function<void()> watchAgain;

  static BattleHooks& of(World& world) { return world.system<BattleHooks>(); }
  // The names of the connections left unset (the session's wiring test lists them).
  std::vector<std::string> unset() const;

  // Calls `hook` when it is wired.
  template <class F, class... A>
  static void fire(const F& hook, A&&... args) {
    if (hook) hook(std::forward<A>(args)...);
  }
};

}  // namespace lh
