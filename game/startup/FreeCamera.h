#pragma once
// FreeCamera: the developer's camera of a --dev start, for filming the field from anywhere.
// F4 takes the battle camera over: dragging (or A and D, W and S) orbits the point the camera
// looked at, Q and E (or - and =) zoom; while it is on, the pointer steers the camera and
// places nothing. F4 again gives the camera back where the game had it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace lh {

class Camera;

class FreeCamera : public Component {
 public:
  static constexpr float kTurnDegreesPerSecond = 60;  // keys
  static constexpr float kDegreesPerPixel = 0.25f;    // drags
  static constexpr float kZoomPerSecond = 1.8f;       // distance times this (or divided) each second
  static constexpr float kMinPitch = 5, kMaxPitch = 89;  // degrees above the ground
  static constexpr float kMinDistance = 2, kMaxDistance = 400;  // metres from the pivot

  void awake() override;
  void update() override;
  void lateUpdate() override;

  bool active() const { return active_; }
  glm::vec3 pivot() const { return pivot_; }
  float distance() const { return distance_; }

 private:
  void takeOver(Camera& camera);
  void giveBack();

  Ref<Camera> camera_;
  Ref<Component> mover_;     // the game's own camera mover, paused while we steer
  Ref<GameObject> blocker_;  // covers the screen so the pointer reaches no button and no field
  bool active_ = false;
  glm::vec3 pivot_{0};
  float yaw_ = 0, pitch_ = 45, distance_ = 30;  // degrees, degrees, metres
  glm::vec3 savedPosition_{0};
  glm::quat savedRotation_{1, 0, 0, 0};
};

}  // namespace lh
