#include "game/units/Turret.h"

namespace lh {

LH_DEFINE_COMPONENT(Turret)

}  // namespace lh
