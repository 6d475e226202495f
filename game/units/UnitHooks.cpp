#include "game/units/UnitHooks.h"

namespace lh {

UnitHooks& UnitHooks::shared() {
  static UnitHooks hooks;
  return hooks;
}

}  // namespace lh
