/*
 * Orbits the main camera around a fixed point while the battle's own camera mover is switched off.
 * update() handles the toggle key and turns input into yaw, pitch and distance, and lateUpdate()
 * places the camera from them. takeOver() derives these values from the current view and saves the
 * pose that giveBack() later restores.
 */
#include "game/startup/FreeCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/CameraController.h"
#include "game/battle/CameraMovement.h"
#include "game/battle/Level.h"
#include "game/battle/Map.h"
#include "game/startup/KeyBindings.h"

#include <algorithm>
#include <cmath>

namespace lh {

void FreeCamera::awake() {
  GameObject* cover = world().createObject("FreeCameraCover", &transform());
  cover->addComponent<RectTransform>()->stretch();
  cover->addComponent<Image>()->colour = glm::vec4(0);  // unseen, but it takes the pointer
  blocker_ = Ref<GameObject>(cover);
  cover->setActive(false);
}

void FreeCamera::takeOver(Camera& camera) {
  Transform& t = camera.transform();
  savedPosition_ = t.position();
  savedRotation_ = t.rotation();
  // The pivot is where the camera looks at the ground (the map's level), else 30 m ahead.
  const glm::vec3 from = t.position(), ahead = t.forward();
  float reach = 30;
  // Follows the view ray down to the map's level: 20 m above it with ahead.y at -0.5, reach is -20
  // / -0.5 = 40 m. Level or upward views skip this, as the ray would meet the ground far off or
  // behind.
  if (ahead.y < -0.05f) reach = std::clamp((Map::kMapHeight - from.y) / ahead.y, kMinDistance, kMaxDistance);
  pivot_ = from + ahead * reach;
  distance_ = reach;
  const glm::vec3 back = -ahead;
  // The inner clamp stops a rounding error just past 1 from making asin return NaN.
  pitch_ = std::clamp(glm::degrees(std::asin(std::clamp(back.y, -1.0f, 1.0f))), kMinPitch, kMaxPitch);
  yaw_ = glm::degrees(std::atan2(back.x, back.z));
  camera_ = Ref<Camera>(&camera);
  if (CameraController* controller = CameraController::Instance())
    if (CameraMovement* mover = controller->camMove.get()) {
      mover->setEnabled(false);
      mover_ = Ref<Component>(mover);
    }
  if (GameObject* cover = blocker_.get()) cover->setActive(true);
  active_ = true;
}

void FreeCamera::giveBack() {
  // Each reference may have died with its scene, so each is checked, and the state is cleared
  // either way.
  if (Camera* camera = camera_.get()) {
    camera->transform().setPosition(savedPosition_);
    camera->transform().setRotation(savedRotation_);
  }
  if (Component* mover = mover_.get()) mover->setEnabled(true);
  mover_.reset();
  camera_.reset();
  if (GameObject* cover = blocker_.get()) cover->setActive(false);
  active_ = false;
}

void FreeCamera::update() {
  Input& input = Input::of(world());
  if (KeyBindings::of(world()).pressed(input, DesktopAction::FreeCamera)) {
    if (active_) giveBack();
    else if (Camera* camera = CameraController::mainCamera(world())) takeOver(*camera);
  }
  if (!active_) return;
  if (!camera_) return giveBack();  // the scene went, and its camera with it
  // Unscaled time keeps the controls working while the game is paused or slowed.
  const float dt = time().unscaledDeltaTime;
  auto axis = [&](Key minus, Key plus, Key minus2, Key plus2) {
    // Opposite keys cancel to 0, and two keys for the same direction count once.
    return float((input.keyHeld(plus) || input.keyHeld(plus2)) - (input.keyHeld(minus) || input.keyHeld(minus2)));
  };
  yaw_ += axis(Key::D, Key::A, Key::Right, Key::Left) * kTurnDegreesPerSecond * dt;
  pitch_ += axis(Key::S, Key::W, Key::Down, Key::Up) * kTurnDegreesPerSecond * dt;
  if (input.pointerHeld()) {
    const glm::vec2 moved = input.pointerDelta();
    yaw_ -= moved.x * kDegreesPerPixel;
    pitch_ -= moved.y * kDegreesPerPixel;
  }
  const float zoom = axis(Key::E, Key::Q, Key::Equals, Key::Minus);
  // A power of elapsed time makes zoom independent of frame rate: half a second at zoom 1 gives
  // 1.8^0.5, about 1.34, so 30 m becomes about 40 m.
  distance_ *= std::pow(kZoomPerSecond, zoom * dt);
  distance_ = std::clamp(distance_, kMinDistance, kMaxDistance);
  // Stopping short of 90 degrees keeps the camera off the vertical, where yaw would no longer move
  // it.
  pitch_ = std::clamp(pitch_, kMinPitch, kMaxPitch);
}

void FreeCamera::lateUpdate() {
  Camera* camera = camera_.get();
  if (!active_ || !camera) return;
  const float p = glm::radians(pitch_), y = glm::radians(yaw_);
  const glm::vec3 back(std::cos(p) * std::sin(y), std::sin(p), std::cos(p) * std::cos(y));
  camera->transform().setPosition(pivot_ + back * distance_);
  camera->transform().lookAt(pivot_);
}

}  // namespace lh
