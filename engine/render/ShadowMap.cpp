/*
 * Keeps a depth-only render target and works out the sun's orthographic view for it. ensure()
 * comes before fit(), because the fit divides its box by the texture's size to get the width of a
 * texel. fit() leaves the light's view, its box and the combined matrix behind, and the caster
 * test and the sampling matrix read those.
 */
#include "engine/render/ShadowMap.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace lh {

ShadowMap::~ShadowMap() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (tex_) glDeleteTextures(1, &tex_);
}

bool ShadowMap::ensure(int size) {
  // Clamped before the comparison, so asking for 100 twice makes one 256 texture and then reuses
  // it.
  size = std::clamp(size, 256, 4096);
  if (size == size_ && fbo_) return true;
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (tex_) glDeleteTextures(1, &tex_);
  glGenTextures(1, &tex_);
  glBindTexture(GL_TEXTURE_2D, tex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Makes a lookup return the result of a depth comparison instead of the depth, as
  // sampler2DShadow needs; linear filtering then blends those results.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex_, 0);
  const GLenum none = GL_NONE;
  // There is no colour attachment, so drawing and reading colour are both switched off for this
  // framebuffer.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &tex_);
    fbo_ = tex_ = 0;
    size_ = 0;
    return false;
  }
  size_ = size;
  return true;
}

void ShadowMap::fit(const Camera& camera, const glm::vec3& toSun, float distance, const glm::vec3& casterMin,
                    const glm::vec3& casterMax) {
  // The camera's view up to the shadow distance, as a world box.
  const float farPlane = std::max(camera.nearClip + 0.1f, std::min(camera.farClip, distance));
  glm::mat4 proj;
  if (camera.projection == Projection::Orthographic) {
    const float h = camera.orthographicSize;
    proj = glm::ortho(-h * camera.aspect(), h * camera.aspect(), -h, h, camera.nearClip, farPlane);
  } else {
    proj = glm::perspective(glm::radians(camera.fieldOfView), camera.aspect(), camera.nearClip, farPlane);
  }
  // Takes the corners of the clip cube back to world space; under perspective they come out with w
  // other than 1, hence the divide below.
  const glm::mat4 inv = glm::inverse(proj * camera.viewMatrix());
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (int i = 0; i < 8; ++i) {
    glm::vec4 p = inv * glm::vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1, 1);
    const glm::vec3 w = glm::vec3(p) / p.w;
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
  // Only where there is something to cast or catch a shadow.
  if (casterMin.x <= casterMax.x) {
    lo = glm::max(lo, casterMin);
    hi = glm::min(hi, casterMax);
    // Height comes from the casters alone, not cut to the view: a caster above the view can still
    // shade what is in it.
    lo.y = casterMin.y;
    hi.y = casterMax.y;
    // View and casters do not overlap: the box shrinks to a point, and the minimum extent below
    // keeps it from having no size.
    if (lo.x > hi.x || lo.z > hi.z) lo = hi = (lo + hi) * 0.5f;
  }
  const glm::vec3 sun = glm::normalize(toSun);
  // lookAt fails when up is parallel to the view direction, so a sun almost overhead takes z as
  // up.
  const glm::vec3 up = std::abs(sun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  view_ = glm::lookAt(glm::vec3(0), -sun, up);
  glm::vec3 lmin(1e30f), lmax(-1e30f);
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 w(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
    const glm::vec3 l = glm::vec3(view_ * glm::vec4(w, 1));
    lmin = glm::min(lmin, l);
    lmax = glm::max(lmax, l);
  }
  const int size = std::max(size_, 256);
  const float extent = std::max({lmax.x - lmin.x, lmax.y - lmin.y, 1.0f});
  texel_ = extent / float(size);
  // Whole texels, and one square box so a texel stays square.
  lmin.x = std::floor(lmin.x / texel_) * texel_;
  // With an extent of 64 over 256 texels a texel is 0.25, and an edge at 10.3 moves to 10.25.
  lmin.y = std::floor(lmin.y / texel_) * texel_;
  min_ = {lmin.x, lmin.y};
  max_ = {lmin.x + texel_ * float(size), lmin.y + texel_ * float(size)};
  const float reachTowardsSun = 40;  // units: tall things outside the box still cast into it
  // The light looks down negative z, so the largest z is nearest the sun and gives the near plane.
  const glm::mat4 proj2 = glm::ortho(min_.x, max_.x, min_.y, max_.y, -lmax.z - reachTowardsSun, -lmin.z + 1.0f);
  viewProj_ = proj2 * view_;
}

bool ShadowMap::reaches(const glm::vec3& centre, float radius) const {
  const glm::vec3 l = glm::vec3(view_ * glm::vec4(centre, 1));
  // view_ only rotates, so the radius holds in light space; a sphere just touching a side counts.
  return l.x + radius >= min_.x && l.x - radius <= max_.x && l.y + radius >= min_.y && l.y - radius <= max_.y;
}

void ShadowMap::adoptFit(const ShadowMap& other) {
  // size_ is not copied: texels match only if both maps also have the same size, which sameFit()
  // checks.
  view_ = other.view_;
  viewProj_ = other.viewProj_;
  min_ = other.min_;
  max_ = other.max_;
  texel_ = other.texel_;
}

glm::mat4 ShadowMap::samplingMatrix() const {
  // Columns, not rows: halves and shifts each axis, so -1 becomes 0 and 1 becomes 1.
  const glm::mat4 bias(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 1);
  return bias * viewProj_;
}

}  // namespace lh
