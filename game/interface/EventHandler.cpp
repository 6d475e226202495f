#include "game/interface/EventHandler.h"

namespace lh {

LH_DEFINE_COMPONENT(EventHandler)

}  // namespace lh
