/*
 * Gives each stub component the definition that goes with its LH_COMPONENT declaration.
 */
#include "tests/game/units/UnitStubs.h"

namespace lh {

LH_DEFINE_COMPONENT(StubAttack)
LH_DEFINE_COMPONENT(StubBomb)
LH_DEFINE_COMPONENT(CountingBarrie)
LH_DEFINE_COMPONENT(StubDetector)
LH_DEFINE_COMPONENT(StubChecker)
LH_DEFINE_COMPONENT(CountingWeapon)

}  // namespace lh
