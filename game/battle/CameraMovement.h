#pragma once
// CameraMovement: the main camera's mover. It either jumps to a pose at once or glides to
// it: the position by an exponential approach on the frame's scaled time (so a paused
// battle holds it), the rotation by spherical steps on the fixed physics step (so it goes
// on turning while paused). Each glide ends by snapping onto its exact target, position
// and rotation independently of each other.

#include "engine/core/TypeInfo.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace lh {

class CameraMovement : public Component {
  LH_COMPONENT(CameraMovement, Component)
 public:
  // Below these squared gaps a glide snaps onto its target: 0.1 units of distance, or
  // Euler angles whose squared differences in degrees add up to less than 0.01.
  static constexpr float kSnapDistanceSq = 0.01f;
  static constexpr float kSnapAngleSq = 0.01f;

  float speed = 2;                  // glide rate, share of the way per second; >= 0
  glm::vec3 targetPos{0};           // world position being glided to
  glm::quat targetRot{1, 0, 0, 0};  // world rotation being glided to
  bool isMovingPos = false;         // a position glide is under way
  bool isMovingRot = false;         // a rotation glide is under way

  static void describe(FieldTable<CameraMovement>& f) { f.field("speed", &CameraMovement::speed); }

  // Puts the camera at the target's pose at once; a glide under way is not cancelled.
  void SetTarget(const Transform& target);
  // Glides to the target's position and rotation.
  void MoveTo(const Transform& target);
  void MoveTo(const glm::vec3& pos);
  void MoveTo(const glm::quat& rot);
  bool IsMoving() const { return isMovingPos; }
  // True when the camera is less than `distance` from the position target.
  bool IsNearlyPos(float distance) const;

  void update() override;

 private:
  void stepPosition(float dt);
  void stepRotation(float dt);
};

}  // namespace lh
