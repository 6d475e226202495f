/*
 * Starts one endlessly looping position shake on the object's transform when the component starts.
 */
#include "game/interface/SelfVibrato.h"

#include "engine/tween/Tweens.h"

namespace lh {

LH_DEFINE_COMPONENT(SelfVibrato)

void SelfVibrato::start() {
  tweens::shakePosition(transform(), kCycle, kStrength, kVibrato, kRandomness, false, true).loops(-1);
}

}  // namespace lh
