/*
 * Finds the scene's main camera, keeps a reference to its CameraMovement and passes every jump or
 * glide request on to it. InitCam must run first: until a mover is bound, the requests do nothing.
 */
#include "game/battle/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace lh {

LH_DEFINE_COMPONENT(CameraController)

Camera* CameraController::mainCamera(World& world) {
  auto cameras = world.findObjectsOfType<Camera>();
  for (Camera* cam : cameras)
    if (cam->gameObject().compareTag("MainCamera")) return cam;
  return cameras.empty() ? nullptr : cameras.front();
}

void CameraController::InitCam() {
  Camera* camera = mainCamera(world());
  if (!camera) {
    // Dropping the old reference keeps later requests from reaching a mover bound by an earlier
    // call.
    camMove = nullptr;
    log::warn("CameraController: the scene has no camera to move");
    return;
  }
  CameraMovement* mover = camera->gameObject().getComponent<CameraMovement>();
  if (!mover) {
    log::info("CameraController: camera {} had no CameraMovement, one was added", camera->gameObject().name());
    mover = camera->gameObject().addComponent<CameraMovement>();
  }
  camMove = mover;
}

void CameraController::SetCameraTarget(const Transform& target) {
  if (CameraMovement* m = camMove.get()) m->SetTarget(target);
}

void CameraController::MoveCameraToTransform(const Transform& target) {
  if (CameraMovement* m = camMove.get()) m->MoveTo(target);
}

void CameraController::MoveCameraToPos(const glm::vec3& pos) {
  if (CameraMovement* m = camMove.get()) m->MoveTo(pos);
}

void CameraController::MoveCameraToRot(const glm::quat& rot) {
  if (CameraMovement* m = camMove.get()) m->MoveTo(rot);
}

bool CameraController::IsStopMoveCam() const {
  // With no mover bound the answer is true, so code that waits for the camera to arrive is not
  // held up forever.
  const CameraMovement* m = camMove.get();
  return !m || !m->isMovingPos;
}

}  // namespace lh
