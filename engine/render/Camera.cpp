/*
 * Converts between world space and the pixels of the camera's target. The view and projection
 * matrices are rebuilt from the transform and fields on each call, so nothing needs refreshing
 * after a change. Both directions of conversion share the combined matrix and the stored pixel
 * size, so they agree only while that size matches the real target. Enabling and disabling enters
 * and removes the camera in its world's RenderScene.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderScene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <atomic>

namespace lh {

uint64_t Camera::nextSerial() {
  static std::atomic<uint64_t> last{0};
  // Atomic, so cameras made on different threads still get distinct numbers; the first is 1.
  return ++last;
}

LH_DEFINE_COMPONENT(Camera)

void Camera::describe(FieldTable<Camera>& f) {
  f.field("projection", &Camera::projection)
      .field("fieldOfView", &Camera::fieldOfView)
      .field("orthographicSize", &Camera::orthographicSize)
      .field("nearClip", &Camera::nearClip)
      .field("farClip", &Camera::farClip)
      .field("depth", &Camera::depth)
      .field("clear", &Camera::clear)
      .field("clearColour", &Camera::clearColour)
      .field("cullingMask", &Camera::cullingMask);
}

void Camera::onEnable() { RenderScene::of(world()).cameras.add(this, slot_); }
void Camera::onDisable() { RenderScene::of(world()).cameras.remove(slot_); }

void Camera::setPixelSize(int width, int height) {
  // At least one pixel each way, since aspect and the ray conversion divide by these.
  pixelWidth_ = std::max(1, width);
  pixelHeight_ = std::max(1, height);
}

// Inverts the object's pose, then mirrors z: a point 5 units ahead has z = 5 in the camera's own
// space and -5 in eye space.
glm::mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  glm::mat4 pose = glm::mat4_cast(t.rotation());
  pose[3] = glm::vec4(t.position(), 1);
  // Our cameras look along +Z; GL's eye space looks along -Z.
  return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
  // Out-of-range fields are corrected here for the matrix only; the fields keep their values. The
  // far plane is pushed past the near one so that the depth range is not zero.
  const float n = std::max(1e-4f, nearClip);
  const float f = std::max(n + 1e-3f, farClip);
  if (projection == Projection::Orthographic) {
    const float h = std::max(1e-4f, orthographicSize);
    return glm::ortho(-h * aspect(), h * aspect(), -h, h, n, f);
  }
  return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect(), n, f);
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
  const glm::vec4 clip = viewProjection() * glm::vec4(world, 1);
  // Points level with a perspective eye have w near 0, and the floor avoids dividing by zero.
  const float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
  const glm::vec3 ndc = glm::vec3(clip) / w;
  const float depthAlong = glm::dot(world - transform().position(), transform().forward());
  return {(ndc.x + 1) * 0.5f * float(pixelWidth_), (ndc.y + 1) * 0.5f * float(pixelHeight_), depthAlong};
}

Ray Camera::screenPointToRay(const glm::vec2& screen) const {
  const glm::mat4 inv = glm::inverse(viewProjection());
  const glm::vec2 ndc(screen.x / float(pixelWidth_) * 2 - 1, screen.y / float(pixelHeight_) * 2 - 1);
  // Unprojects the pixel at both ends of clip depth. The ray therefore starts on the near plane,
  // not at the eye, and the same code gives parallel rays for an orthographic camera.
  glm::vec4 a = inv * glm::vec4(ndc, -1, 1);
  glm::vec4 b = inv * glm::vec4(ndc, 1, 1);
  a /= a.w;
  b /= b.w;
  Ray r;
  r.origin = glm::vec3(a);
  r.direction = glm::normalize(glm::vec3(b) - glm::vec3(a));
  return r;
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screen) const {
  const Ray r = screenPointToRay({screen.x, screen.y});
  const glm::vec3 fwd = transform().forward();
  const glm::vec3 eye = transform().position();
  // The point on the ray whose distance along the forward axis is screen.z.
  const float along = glm::dot(r.origin - eye, fwd);
  // Forward distance gained per unit along the ray: 1 at the centre, less towards the edges in
  // perspective. For a centre ray starting 0.3 ahead, screen.z = 10 travels (10 - 0.3) / 1 = 9.7.
  const float rate = glm::dot(r.direction, fwd);
  if (std::abs(rate) < 1e-8f) return r.origin;
  return r.at((screen.z - along) / rate);
}

bool Camera::isVisible(const glm::vec3& world) const {
  const glm::vec3 s = worldToScreenPoint(world);
  // The depth test also rejects points behind a perspective camera, which the divide by a negative
  // w can still place inside the screen.
  return s.z >= nearClip && s.z <= farClip && s.x >= 0 && s.y >= 0 && s.x <= float(pixelWidth_) &&
         s.y <= float(pixelHeight_);
}

}  // namespace lh
