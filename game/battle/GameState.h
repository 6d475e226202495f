#pragma once
// GameState: where the battle stands. Placement, the unit manager's death handling and the
// battle speed act only in Playing; Pause freezes the battle clock.

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace lh {

enum class GameState : int32_t {
  Pregame = 0,  // behind the main menu, the level prepared
  Playing = 1,
  Pause = 2,
  EndGame = 3,  // won or lost, until the next start
};
LH_ENUM_NAMES(GameState, Pregame, Playing, Pause, EndGame)

}  // namespace lh
