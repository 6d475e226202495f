#include "game/battle/CameraPoint.h"

namespace lh {

LH_DEFINE_COMPONENT(CameraPoint)

}  // namespace lh
