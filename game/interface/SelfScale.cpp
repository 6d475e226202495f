/*
 * Runs a looping scale tween while enabled, killing earlier tweens on the transform first so
 * pulses do not stack.
 */
#include "game/interface/SelfScale.h"

#include "engine/tween/Tweens.h"

namespace lh {

LH_DEFINE_COMPONENT(SelfScale)

void SelfScale::onEnable() {
  tweens::kill(transform());
  tweens::scale(transform(), kScale, kDuration).loops(-1, LoopType::Yoyo).realTime();
}

void SelfScale::onDisable() { tweens::kill(transform()); }

}  // namespace lh
