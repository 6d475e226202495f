#pragma once
// EnemyState: what an enemy is doing: standing, marching on the turret, or fighting a player
// body its detector noticed. The numbers are the animator's "state" values.

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace lh {

enum class EnemyState : int32_t { Idle = 0, RunToTurret = 1, Attack = 2, Victory = 3 };
LH_ENUM_NAMES(EnemyState, Idle, RunToTurret, Attack, Victory)

}  // namespace lh
