#pragma once
// CameraController: the battle's way to move the camera. It binds to the mover on the
// scene's main camera when a map is created (InitCam) and offers jumps and glides to the
// rest of the game. A scene service: one per game scene, bound again after each reload.

#include "engine/core/TypeInfo.h"
#include "game/battle/CameraMovement.h"
#include "game/foundation/Singleton.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace lh {

class Camera;

class CameraController : public Singleton<CameraController> {
  LH_COMPONENT(CameraController, Component)
 public:
  Ref<CameraMovement> camMove;  // the main camera's mover; empty until InitCam found one

  static void describe(FieldTable<CameraController>&) {}

  // Binds to the main camera's mover. A main camera without one is given one, so glides
  // still work on a scene that forgot it; with no camera at all it logs and stays unbound.
  void InitCam();
  void SetCameraTarget(const Transform& target);
  void MoveCameraToTransform(const Transform& target);
  void MoveCameraToPos(const glm::vec3& pos);
  void MoveCameraToRot(const glm::quat& rot);
  // True when no position glide is under way (a rotation glide may still be turning).
  bool IsStopMoveCam() const;

  // The camera tagged "MainCamera", else the first active one; null when there is none.
  static Camera* mainCamera(World& world);
};

}  // namespace lh
