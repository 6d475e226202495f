/*
 * Moves its object towards a target position and a target rotation, each with its own flag. The
 * MoveTo calls only store a target and raise the flag; update then takes one step of each glide
 * per frame until the step that snaps lowers the flag again.
 */
#include "game/battle/CameraMovement.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace lh {

LH_DEFINE_COMPONENT(CameraMovement)

namespace {

// The squared gap between two rotations as their Euler angles read, each difference taken
// the short way round: 359.9 and 0.1 degrees are 0.2 apart, not 359.8, so a glide that ends
// near a wrap-around still comes to rest.
float eulerGapSq(const glm::quat& a, const glm::quat& b) {
  const glm::vec3 ea = glm::degrees(glm::eulerAngles(a));
  const glm::vec3 eb = glm::degrees(glm::eulerAngles(b));
  float sum = 0;
  for (int i = 0; i < 3; ++i) {
    // fmod keeps the sign and leaves a value between -360 and 360, which one turn then brings
    // within 180 either way: 179.9 against -179.9 gives 359.8, then -0.2, adding 0.04 to the sum.
    float d = std::fmod(ea[i] - eb[i], 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    sum += d * d;
  }
  return sum;
}

}  // namespace

void CameraMovement::SetTarget(const Transform& target) {
  transform().setPositionAndRotation(target.position(), target.rotation());
}

void CameraMovement::MoveTo(const Transform& target) {
  MoveTo(target.position());
  MoveTo(target.rotation());
}

void CameraMovement::MoveTo(const glm::vec3& pos) {
  targetPos = pos;
  isMovingPos = true;
}

void CameraMovement::MoveTo(const glm::quat& rot) {
  targetRot = rot;
  isMovingRot = true;
}

bool CameraMovement::IsNearlyPos(float distance) const {
  return glm::distance(transform().position(), targetPos) < distance;
}

void CameraMovement::update() {
  const Clock& clock = world().clock();
  stepPosition(clock.deltaTime);
  stepRotation(clock.fixedDeltaTime);
}

void CameraMovement::stepPosition(float dt) {
  if (!isMovingPos) return;
  const glm::vec3 at = transform().position();
  const glm::vec3 gap = targetPos - at;
  if (glm::dot(gap, gap) >= kSnapDistanceSq) {
    // Each step covers a share of what is left, so the glide slows as it nears and needs the snap
    // below to arrive. At speed 2 a frame of 1/60 s covers 1/30 of the gap; the clamp stops a 0.6
    // s frame, a share of 1.2, from overshooting.
    transform().setPosition(at + gap * std::clamp(speed * dt, 0.0f, 1.0f));
  } else {
    transform().setPosition(targetPos);
    isMovingPos = false;
  }
}

void CameraMovement::stepRotation(float dt) {
  if (!isMovingRot) return;
  const glm::quat now = transform().rotation();
  if (eulerGapSq(now, targetRot) >= kSnapAngleSq) {
    // Normalized after each step so that rounding errors do not build up in the stored rotation.
    transform().setRotation(glm::normalize(glm::slerp(now, targetRot, std::clamp(speed * dt, 0.0f, 1.0f))));
  } else {
    transform().setRotation(targetRot);
    isMovingRot = false;
  }
}

}  // namespace lh
