#pragma once
// CollisionType: how a body part applies an attack's hit record while its collider touches it:
// once per contact (a blow, a bullet, an explosion) or again and again while the contact
// lasts (a flame, a beam, an electric field).

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace lh {

enum class CollisionType : int32_t { Continuous = 0, OneShot = 1 };
LH_ENUM_NAMES(CollisionType, Continuous, OneShot)

}  // namespace lh
