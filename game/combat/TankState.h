#pragma once
// TankState: what a tank is doing; the number is the state's value.

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace lh {

// Preview is never entered.
enum class TankState : int32_t { MoveToTarget = 0, Idle = 1, PreAttack = 2, Attack = 3, Preview = 4 };
LH_ENUM_NAMES(TankState, MoveToTarget, Idle, PreAttack, Attack, Preview)

}  // namespace lh
