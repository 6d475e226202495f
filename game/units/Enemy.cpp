#include "game/units/Enemy.h"

namespace lh {

LH_DEFINE_COMPONENT(Enemy)

bool Enemy::SetupData() {
  if (!Unit::SetupData()) return false;
  EnergyToGain = data->energyToGain;
  return true;
}

}  // namespace lh
