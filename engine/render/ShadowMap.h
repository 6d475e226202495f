#pragma once
// ShadowMap: the sun's depth picture. Each frame its box is fitted around what the camera
// sees within the shadow distance (cut down to where shadow casters are), reaching back
// towards the sun so that casters outside the view still shade what is in it. Its edges
// are snapped to whole texels so shadows do not crawl when the camera moves.

#include <glm/glm.hpp>

namespace lh {

class Camera;

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Makes (or remakes at a new size) the depth texture; false when GL cannot.
  bool ensure(int size);
  // `toSun` points at the sun; `casterMin/Max` bound every caster in world space.
  void fit(const Camera& camera, const glm::vec3& toSun, float distance, const glm::vec3& casterMin,
           const glm::vec3& casterMax);
  // Can a sphere cast a shadow into the box? (Its depth is not tested: casters towards the
  // sun count too.)
  bool reaches(const glm::vec3& centre, float radius) const;
  // Takes another map's box, so both put the same caster on the same texels.
  void adoptFit(const ShadowMap& other);
  bool sameFit(const ShadowMap& other) const { return viewProj_ == other.viewProj_ && size_ == other.size_; }

  const glm::mat4& viewProj() const { return viewProj_; }
  glm::mat4 samplingMatrix() const;  // world -> [0, 1] texture coordinates and depth
  float texelWorld() const { return texel_; }  // world units per texel
  int size() const { return size_; }
  unsigned framebuffer() const { return fbo_; }
  unsigned texture() const { return tex_; }

 private:
  glm::mat4 view_{1}, viewProj_{1};
  glm::vec2 min_{0}, max_{0};  // light-space box sides
  float texel_ = 0.1f;
  int size_ = 0;
  unsigned fbo_ = 0, tex_ = 0;
};

}  // namespace lh
