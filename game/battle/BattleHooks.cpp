/*
 * Lists the battle callbacks that are still empty, by name.
 */
#include "game/battle/BattleHooks.h"

namespace lh {

std::vector<std::string> BattleHooks::unset() const {
  std::vector<std::string> names;
  // This table is kept by hand: a hook added to the struct but not here would never be reported.
  // An empty notice comes out as "BattleHooks.notice".
  const std::pair<bool, const char*> links[] = {
      {bool(logEvent), "logEvent"},           {bool(notice), "notice"},
      {bool(showWinScene), "showWinScene"},   {bool(showLoseScene), "showLoseScene"},
      {bool(closeAllMenus), "closeAllMenus"}, {bool(showMainMenu), "showMainMenu"},
      {bool(showGameplayUI), "showGameplayUI"}, {bool(setSpawnProgress), "setSpawnProgress"},
      {bool(showEnergyEffect), "showEnergyEffect"}, {bool(watchAgain), "watchAgain"}};
  for (const auto& [set, name] : links)
    if (!set) names.push_back(std::string("BattleHooks.") + name);
  return names;
}

}  // namespace lh
