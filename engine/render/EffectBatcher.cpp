/*
 * Rebuilds five draw lists from the scene for one camera, starting from empty lists on each build.
 * Particles go first, then bars and texts in one sorted pass, then lines and trails, which share
 * one ribbon builder and the same scratch vectors. The camera supplies the layer mask and the eye
 * position that sorting and ribbons work from, and the atlas supplies the texture rectangles.
 * Order within a list matters, because later quads are meant to cover earlier ones.
 */
#include "engine/render/EffectBatcher.h"

#include "engine/core/GameObject.h"
#include "engine/render/BillboardAtlas.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldBar.h"
#include "engine/render/WorldText.h"

#include <algorithm>

namespace lh {

namespace {

// The & 31 keeps the shift inside the 32-bit mask, so layer 33 tests the same bit as layer 1.
bool inMask(const Component& c, uint32_t mask) { return (mask >> (c.gameObject().layer() & 31)) & 1u; }

void addBar(const WorldBar& bar, const glm::vec4& solid, std::vector<BillboardInstance>& out) {
  const float w = std::max(0.0f, bar.size.x), h = std::max(0.0f, bar.size.y), b = std::max(0.0f, bar.border);
  BillboardInstance back;
  back.centre = bar.anchor();
  // The border widens the quad on all four sides: size 2 x 0.5 with border 0.1 gives offset (-1.1,
  // -0.35) and size 2.2 x 0.7.
  back.rect = {-w * 0.5f - b, -h * 0.5f - b, w + 2 * b, h + 2 * b};
  back.uv = solid;
  back.colour = bar.backColour;
  out.push_back(back);
  const float v = std::clamp(bar.value, 0.0f, 1.0f);
  // An empty bar is just its back; the fill is pushed after the back so that it lands on top.
  if (v <= 0) return;
  BillboardInstance fill = back;
  // The left edge stays fixed and only the width follows the value: width 2 at value 0.25 covers
  // -1 to -0.5.
  fill.rect = {-w * 0.5f, -h * 0.5f, w * v, h};
  fill.colour = bar.fillColour;
  out.push_back(fill);
}

void addText(const WorldText& text, BillboardAtlas& atlas, std::vector<BillboardInstance>& out, std::vector<char32_t>& decoded) {
  if (text.text.empty() || !atlas.fontLoaded()) return;
  const glm::vec3 s = text.transform().lossyScale();
  // Layout below runs in em units, and em turns it into world units at the end. The larger of the
  // x and y scales is used, so uneven scaling does not stretch the letters.
  const float em = text.height * std::max(std::abs(s.x), std::abs(s.y));
  if (em <= 0) return;
  const float width = atlas.textWidth(text.text);
  // The pen starts so that the anchor falls on the left edge, the right edge or the middle of the
  // text.
  float pen = text.align == TextAlign::Left ? 0 : text.align == TextAlign::Right ? -width : -width * 0.5f;
  const float baseline = -0.36f;  // puts the middle of capitals and digits on the anchor
  char32_t prev = 0;
  Font::decodeUtf8(text.text, decoded);
  for (char32_t cp : decoded) {
    const AtlasGlyph* g = atlas.glyph(cp);
    // A skipped character leaves prev alone, so kerning is taken between the neighbours that are
    // really laid out.
    if (!g) continue;
    if (prev) pen += atlas.font().kerning(prev, cp);
    prev = cp;
    if (g->visible) {
      BillboardInstance q;
      q.centre = text.anchor();
      // topLeft.y is the glyph's upper edge, so subtracting the height gives the lower corner that
      // rect expects. All glyphs share the anchor as centre and differ only in this offset, which
      // keeps the text in one plane.
      q.rect = glm::vec4(pen + g->topLeft.x, baseline + g->topLeft.y - g->size.y, g->size.x, g->size.y) * em;
      q.uv = g->uv;
      q.colour = text.colour;
      // The outline's alpha is multiplied by the text's, so both fade together.
      q.outline = glm::vec4(text.outlineColour.rgb(), text.outlineColour.a * text.colour.a);
      q.params = {1, std::clamp(text.outline, 0.0f, 0.45f)};
      out.push_back(q);
    }
    pen += g->advance;
  }
}

}  // namespace

// Emits two triangles per segment, 6 * (n - 1) vertices for n points, as a plain triangle list.
// Neighbouring segments share their edge positions, so bends show no gaps. The three input vectors
// must have equal length.
void EffectBatcher::ribbon(const std::vector<glm::vec3>& p, const std::vector<float>& w, const std::vector<glm::vec4>& c,
                           const glm::vec3& eye, std::vector<RibbonVertex>& out) {
  const size_t n = p.size();
  if (n < 2) return;
  glm::vec3 prevL(0), prevR(0);
  for (size_t i = 0; i < n; ++i) {
    // The direction runs from the previous point to the next, which averages the bend; at either
    // end the index is held in range and only one segment counts.
    glm::vec3 t = p[std::min(i + 1, n - 1)] - p[i > 0 ? i - 1 : 0];
    // Coincident points have no direction, so +X stands in for it.
    if (glm::dot(t, t) < 1e-12f) t = glm::vec3(1, 0, 0);
    glm::vec3 side = glm::cross(t, eye - p[i]);
    // Seen end-on, the direction and the view line are parallel and their cross product vanishes.
    // World up is tried next, then +Z for a vertical line, so that normalize never gets a zero
    // vector.
    if (glm::dot(side, side) < 1e-12f) side = glm::cross(t, glm::vec3(0, 1, 0));
    if (glm::dot(side, side) < 1e-12f) side = glm::vec3(0, 0, 1);
    side = glm::normalize(side) * (w[i] * 0.5f);
    const glm::vec3 l = p[i] - side, r = p[i] + side;
    if (i > 0) {
      const glm::vec4 c0 = c[i - 1], c1 = c[i];
      out.push_back({prevL, c0});
      out.push_back({prevR, c0});
      out.push_back({r, c1});
      out.push_back({prevL, c0});
      out.push_back({r, c1});
      out.push_back({l, c1});
    }
    prevL = l;
    prevR = r;
  }
}

void EffectBatcher::build(const RenderScene& scene, const Camera& camera, BillboardAtlas& atlas) {
  alpha.clear();
  additive.clear();
  onTop.clear();
  ribbons.clear();
  glowRibbons.clear();
  const uint32_t mask = camera.cullingMask;
  const glm::vec3 eye = camera.transform().position();

  for (const ParticleSystem* ps : scene.particles.items()) {
    if (!inMask(*ps, mask) || ps->particles().empty()) continue;
    auto& out = ps->blend == ParticleBlend::Additive ? additive : alpha;
    const glm::vec4 uv = atlas.shapeUv(ps->look);
    const bool local = !ps->worldSpace;
    const Transform& t = ps->transform();
    for (const Particle& p : ps->particles()) {
      const float size = ps->sizeOf(p);
      if (size <= 0) continue;
      BillboardInstance q;
      // Local particles follow the object as it moves; world-space ones already hold their final
      // position.
      q.centre = local ? t.transformPoint(p.position) : p.position;
      q.rect = {-size * 0.5f, -size * 0.5f, size, size};
      q.uv = uv;
      q.colour = ps->colourOf(p);
      out.push_back(q);
    }
  }

  // Bars and texts: those drawn over the scene go far to near, so near ones cover far ones.
  overlays_.clear();
  // Bars and texts are collected together so that one sort orders them against each other. kind
  // records the type behind the untyped pointer and must match the cast made below.
  for (const WorldBar* b : scene.bars.items())
    if (inMask(*b, mask) && b->shown()) overlays_.push_back({glm::distance(eye, b->anchor()), 0, b});
  for (const WorldText* t : scene.texts.items())
    if (inMask(*t, mask) && !t->text.empty()) overlays_.push_back({glm::distance(eye, t->anchor()), 1, t});
  std::sort(overlays_.begin(), overlays_.end(), [](const Overlay& a, const Overlay& b) { return a.distance > b.distance; });
  for (const Overlay& o : overlays_) {
    if (o.kind == 0) {
      const auto* bar = static_cast<const WorldBar*>(o.item);
      addBar(*bar, atlas.solidUv(), bar->onTop ? onTop : alpha);
    } else {
      const auto* text = static_cast<const WorldText*>(o.item);
      addText(*text, atlas, text->onTop ? onTop : alpha, decoded_);
    }
  }

  for (const LineRenderer* line : scene.lines.items()) {
    if (!inMask(*line, mask)) continue;
    line->worldPoints(pts_);
    const size_t n = pts_.size();
    // Two points are the least that make a segment, and this also keeps n - 1 below from being
    // zero.
    if (n < 2) continue;
    widths_.resize(n);
    colours_.resize(n);
    for (size_t i = 0; i < n; ++i) {
      // Spread by index, not by length: three points get 0, 0.5 and 1 however far apart they lie.
      const float f = float(i) / float(n - 1);
      widths_[i] = glm::mix(line->widthStart, line->widthEnd, f);
      colours_[i] = glm::mix(glm::vec4(line->colourStart), glm::vec4(line->colourEnd), f);
    }
    ribbon(pts_, widths_, colours_, eye, line->additive ? glowRibbons : ribbons);
  }

  for (const TrailRenderer* trail : scene.trails.items()) {
    if (!inMask(*trail, mask)) continue;
    pts_.clear();
    widths_.clear();
    colours_.clear();
    // The floor keeps the division by life finite when the lifetime is zero or negative.
    const float life = std::max(0.01f, trail->lifetime);
    auto add = [&](const glm::vec3& p, float age) {
      // A point fades with its age: with a lifetime of 2, one born 0.5 ago sits at 0.25 between
      // start and end values.
      const float f = std::clamp(age / life, 0.0f, 1.0f);
      pts_.push_back(p);
      widths_.push_back(glm::mix(trail->widthStart, trail->widthEnd, f));
      colours_.push_back(glm::mix(glm::vec4(trail->colourStart), glm::vec4(trail->colourEnd), f));
    };
    for (const auto& pt : trail->points()) add(pt.position, trail->clock() - pt.born);
    const glm::vec3 here = trail->transform().position();
    // Ties the ribbon to the object's present position with age 0, unless the last point is
    // already there and would add a segment of no length.
    if (pts_.empty() || glm::distance(pts_.back(), here) > 1e-4f) add(here, 0);
    ribbon(pts_, widths_, colours_, eye, trail->additive ? glowRibbons : ribbons);
  }
}

}  // namespace lh
