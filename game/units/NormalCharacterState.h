#pragma once
// NormalCharacterState: what a hero is doing: standing and searching, walking to its target,
// fighting it, or celebrating a won battle. The numbers are the animator's "state" values.
// Die is part of the set the clips know but a hero never enters it: the unit manager takes a
// dead hero off the field.

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace lh {

enum class NormalCharacterState : int32_t { Idle = 0, Run = 1, Attack = 2, Victory = 3, Die = 4 };
LH_ENUM_NAMES(NormalCharacterState, Idle, Run, Attack, Victory, Die)

}  // namespace lh
