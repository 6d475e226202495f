#pragma once
// EffectBatcher: turns the scene's particles, bars, texts, lines and trails into flat lists
// the renderer uploads and draws in a handful of calls: camera-facing quads (billboards) and
// camera-facing ribbon triangles. Needs no GL, so what a frame would draw can be checked
// in tests. The lists keep their memory from frame to frame.

#include "engine/render/Colour.h"

#include <glm/glm.hpp>

#include <vector>

namespace lh {

class BillboardAtlas;
class Camera;
class RenderScene;

struct BillboardInstance {
  glm::vec3 centre{0};     // world anchor
  glm::vec4 rect{0};       // corner offset (x, y) and size (w, h) in the camera plane, world units
  glm::vec4 uv{0};         // atlas rectangle: u0, v0 (bottom), u1, v1 (top)
  glm::vec4 colour{1};
  glm::vec4 outline{0};    // outline colour (glyphs)
  glm::vec2 params{0};     // mode (0 coverage, 1 glyph), outline width
};

struct RibbonVertex {
  glm::vec3 position{0};
  glm::vec4 colour{1};
};

class EffectBatcher {
 public:
  // Fills the lists for what `camera` sees of `scene`.
  void build(const RenderScene& scene, const Camera& camera, BillboardAtlas& atlas);

  std::vector<BillboardInstance> alpha;     // depth-tested, alpha-blended (particles)
  std::vector<BillboardInstance> additive;  // depth-tested, adding light
  std::vector<BillboardInstance> onTop;     // bars and texts over everything, far ones first
  std::vector<RibbonVertex> ribbons;        // alpha-blended triangles
  std::vector<RibbonVertex> glowRibbons;    // additive triangles

 private:
  void ribbon(const std::vector<glm::vec3>& pts, const std::vector<float>& widths, const std::vector<glm::vec4>& colours,
              const glm::vec3& eye, std::vector<RibbonVertex>& out);
  struct Overlay {
    float distance;
    int kind;  // 0 bar, 1 text
    const void* item;
  };
  std::vector<Overlay> overlays_;
  std::vector<glm::vec3> pts_;
  std::vector<float> widths_;
  std::vector<glm::vec4> colours_;
  std::vector<char32_t> decoded_;
};

}  // namespace lh
