/*
 * Tests each hook by hand, so a hook added to the struct needs its own line in unset.
 */
#include "game/units/UnitHooks.h"

namespace lh {

std::vector<std::string> UnitHooks::unset() const {
  std::vector<std::string> names;
  if (!findNearestEnemy) names.emplace_back("UnitHooks.findNearestEnemy");
  if (!levelDirection) names.emplace_back("UnitHooks.levelDirection");
  if (!placeUnit) names.emplace_back("UnitHooks.placeUnit");
  return names;
}

}  // namespace lh
