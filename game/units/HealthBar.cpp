#include "game/units/HealthBar.h"

namespace lh {

LH_DEFINE_COMPONENT(HealthBar)

}  // namespace lh
