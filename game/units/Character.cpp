#include "game/units/Character.h"

namespace lh {

LH_DEFINE_COMPONENT(Character)

}  // namespace lh
