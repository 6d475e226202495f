/*
 * Registers the camera components with TypeInfo, including the orbiting CicurlarMovement; the
 * battle's other components are registered separately, by registerBattleTypes.
 */
#include "game/battle/CameraTypes.h"

#include "engine/core/TypeInfo.h"
#include "game/battle/CameraController.h"
#include "game/battle/CameraMovement.h"
#include "game/battle/CameraPoint.h"
#include "game/battle/CicurlarMovement.h"

namespace lh {

void registerCameraTypes() {
  TypeInfo::registerType<CameraPoint>();
  TypeInfo::registerType<CameraMovement>();
  TypeInfo::registerType<CameraController>();
  TypeInfo::registerType<CicurlarMovement>();
}

}  // namespace lh
