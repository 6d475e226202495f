#include "game/battle/BattleHooks.h"

namespace lh {

BattleHooks& BattleHooks::shared() {
  static BattleHooks hooks;
  return hooks;
}

}  // namespace lh
