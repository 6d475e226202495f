#pragma once
// AttackType: whether a strike is an ordinary or a critical hit (critical hits deal 1.75 times
// the damage and show a different floating number).

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace lh {

enum class AttackType : int32_t { Normal = 0, Critical = 1 };
LH_ENUM_NAMES(AttackType, Normal, Critical)

}  // namespace lh
