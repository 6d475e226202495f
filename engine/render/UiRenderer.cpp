/*
 * Turns the interface's draw list into one array of boxes, six vertices each, grouped in batches
 * that share a clip, a texture and a shader, and draws them in list order. draw and drawWorld do
 * this straight onto the bound target. drawLayer keeps the interface in a texture instead: it
 * hashes what lies on each tile, redraws the tiles whose hash changed, and compositeLayer later
 * lays the touched tiles over the screen. Whenever drawLayer returns false, compositeLayer falls
 * back to drawWorld. The vertices, batches and statistics are shared by both ways and rebuilt by
 * each.
 */
#include "engine/render/UiRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/AtlasFontMetrics.h"
#include "engine/render/BillboardAtlas.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shaders.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <memory>

namespace lh {

namespace {

// The glyph atlas stays bound to its unit through a whole submit, so only the other unit is
// rebound between batches.
constexpr int kAtlasUnit = 0;
constexpr int kTextureUnit = 1;
// The glyph atlas's key in this renderer's GPU cache (images are keyed by their serials,
// which start far above it).
constexpr uint64_t kAtlasKey = 1;
// The mode travels to the shader in extra[0] as a float. The order matters: pushBox takes every
// mode below the glyphs' as one that can be cut to a pie.
constexpr float kModePanel = 0, kModeTextured = 1, kModeGlyph = 2, kModeShadow = 3;
// The shader's switches for these kinds of box.
std::string kindsDefines(unsigned kinds) {
  std::string d;
  if (kinds & UiRenderer::kPanel) d += "#define HAS_PANEL\n";
  if (kinds & UiRenderer::kTextured) d += "#define HAS_TEXTURE\n";
  if (kinds & UiRenderer::kGlyph) d += "#define HAS_GLYPH\n";
  if (kinds & UiRenderer::kShadow) d += "#define HAS_SHADOW\n";
  if (kinds & UiRenderer::kPie) d += "#define HAS_PIE\n";
  return d;
}

// A pie's starting direction by origin (bottom, right, top, left), as an angle in the
// quad's own y-down pixels, where a growing angle turns clockwise on screen.
constexpr float kPieStart[4] = {1.5707963f, 0.0f, -1.5707963f, 3.1415927f};

const void* attribOffset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// c and s are the cosine and sine of the angle. With y down a positive angle turns clockwise: (1,
// 0) by a quarter turn gives (0, 1), which is below.
glm::vec2 turn(glm::vec2 p, float c, float s) { return {p.x * c - p.y * s, p.x * s + p.y * c}; }

}  // namespace

UiRenderer::UiRenderer() = default;

UiRenderer::~UiRenderer() {
  if (!context_ || context_ != SDL_GL_GetCurrentContext()) return;  // the context took them along
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
  if (layerVao_) glDeleteVertexArrays(1, &layerVao_);
  if (layerVbo_) glDeleteBuffers(1, &layerVbo_);
}

// The program for all kinds is built first and must succeed, because programFor falls back on it.
// ready_ is set last, so drawing does nothing until all of this has worked.
bool UiRenderer::init(std::string* error) {
  context_ = SDL_GL_GetCurrentContext();
  if (!context_) {
    if (error) *error = "no GL context is current";
    return false;
  }
  std::string err;
  programs_[kAllKinds] = buildFor(kAllKinds, &err);
  if (!programs_[kAllKinds]) {
    if (error) *error = "shader: " + err;
    return false;
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  // Each of these calls ties its attribute to the buffer bound at that moment, so vbo_ has to be
  // bound before them; the vertex array then remembers the layout for submit.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, attribOffset(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, attribOffset(offsetof(Vertex, lx)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, attribOffset(offsetof(Vertex, u)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, attribOffset(offsetof(Vertex, r)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, attribOffset(offsetof(Vertex, shape)));
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, attribOffset(offsetof(Vertex, extra)));
  glBindVertexArray(0);
  ready_ = true;
  return true;
}

std::unique_ptr<ShaderProgram> UiRenderer::buildFor(unsigned kinds, std::string* error) {
  auto p = std::make_unique<ShaderProgram>();
  const std::string fragment = kindsDefines(kinds) + shaders::kUiFragment;
  if (!p->build("ui", shaders::kUiVertex, fragment.c_str(), error)) return nullptr;
  return p;
}

// Builds the program for a mix of kinds when it is first needed and keeps it. A mix that failed is
// remembered, so it is neither compiled nor logged again, and the program for all kinds stands in.
ShaderProgram& UiRenderer::programFor(unsigned kinds) {
  kinds &= kAllKinds;
  if (!programs_[kinds] && !(failedKinds_ & (1u << kinds))) {
    std::string err;
    programs_[kinds] = buildFor(kinds, &err);
    if (!programs_[kinds]) {
      log::error("ui: the shader for boxes of kinds {} cannot be built, the whole one draws them: {}", kinds, err);
      // The bit stands for the whole mix, not for one kind. Five kinds make mixes up to 31, the
      // furthest a 32-bit 1u can be shifted, so another kind would need a wider mark.
      failedKinds_ |= 1u << kinds;
    }
  }
  return programs_[kinds] ? *programs_[kinds] : *programs_[kAllKinds];
}

// Adds one box as two triangles, to the last batch if it fits there, else to a new one. Only the
// last batch is ever joined, since putting a box into an earlier one would draw it under boxes
// that came before it. `size` is the true box, `grow` a margin around it, and `part`, if given,
// the only piece of it to cover, in pixels from the centre before turning.
void UiRenderer::pushBox(glm::vec2 centre, glm::vec2 size, float rotation, float grow, glm::vec4 uv, glm::vec4 colour,
                         const float shape[4], const float extra[4], unsigned texture, const UiRect& clip,
                         const glm::vec4* part) {
  const int mode = int(extra[0] + 0.5f);
  unsigned kind = mode == int(kModeGlyph)    ? kGlyph
                  : mode == int(kModeShadow) ? kShadow
                  : mode == int(kModeTextured) ? kTextured
                                               : kPanel;
  // Here extra[1] is the filled share of a pie; a full one needs no pie code in its shader.
  if (mode < int(kModeGlyph) && extra[1] < 1.0f) kind |= kPie;
  // Texts, pictures and plain boxes go to runs of their own, so none pays for the others'
  // shading (a software renderer samples a run's texture for every pixel of the run).
  const unsigned own = kGlyph | kTextured;
  // A new batch starts for another clip, another texture, or a change between glyph, textured and
  // neither. Shadows and plain panels both count as neither, so a shadow and its panel share a
  // batch, while a text after them opens its own.
  if (batches_.empty() || !(batches_.back().clip == clip) ||
      (texture && batches_.back().texture && batches_.back().texture != texture) ||
      (batches_.back().kinds && (batches_.back().kinds & own) != (kind & own))) {
    Batch b;
    b.first = vertices_.size();
    b.clip = clip;
    batches_.push_back(b);
  }
  Batch& batch = batches_.back();
  if (texture) batch.texture = texture;
  batch.kinds |= kind;

  const glm::vec2 half = size * 0.5f;
  const glm::vec2 outer = half + glm::vec2(grow);
  const float c = std::cos(rotation), s = std::sin(rotation);
  // Texture coordinates run on past the box into the margin, so the edge samples stay put.
  auto uvAt = [&](glm::vec2 local) {
    // With a width of 100 and a margin of 1, the outer left edge at -51 gives -0.01, and the true
    // edge at -50 gives exactly 0. The small floor avoids dividing by zero for an empty box.
    glm::vec2 t = (local + half) / glm::max(size, glm::vec2(1e-4f));
    return glm::vec2(uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y);
  };
  // A part keeps the local coordinates of the full box, so the shader shades it just as it would
  // have shaded that piece of the whole.
  const glm::vec2 lo = part ? glm::vec2(part->x, part->y) : -outer, hi = part ? glm::vec2(part->z, part->w) : outer;
  const glm::vec2 corners[6] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  for (const glm::vec2& l : corners) {
    // Only the position is turned. The local coordinates stay unturned, so the shader can measure
    // from the box's edges as if it were upright.
    const glm::vec2 p = centre + turn(l, c, s);
    const glm::vec2 t = uvAt(l);
    Vertex v{p.x, p.y, l.x, l.y, t.x, t.y, colour.r, colour.g, colour.b, colour.a,
             {shape[0], shape[1], shape[2], shape[3]}, {extra[0], extra[1], extra[2], extra[3]}};
    vertices_.push_back(v);
  }
  // lookOfTiles walks the vertices in steps of six, so every box must add exactly this many.
  batch.count += 6;
}

// Gives the GL texture for a quad, or 0 when it has none or its sprite is not found, in which case
// addQuad draws a plain panel in the quad's colour. `uv` is rewritten only for sprites of the
// shared library, which may be a rectangle of a larger picture.
unsigned UiRenderer::textureFor(const UiQuad& q, bool* flip, glm::vec4* uv) {
  *flip = false;
  if (q.source == UiQuadSource::Colour) return 0;
  if (q.source == UiQuadSource::Texture && q.texture) {
    *flip = true;  // render targets hold their bottom row first
    return q.texture;
  }
  if (q.sprite.empty()) return 0;
  // When a lookup function is set it replaces the library altogether; a name it does not know is
  // not looked for there.
  if (sprites_) {
    const Picture* img = sprites_(q.sprite);
    if (!img || img->empty()) return 0;
    return gpu_.texture(*img);
  }
  const SpriteRegion region = SpriteLibrary::shared().find(q.sprite);
  if (!region) return 0;
  *uv = region.map(*uv);
  return gpu_.texture(*region.picture);
}

// Adds the shadow's boxes before the quad's own, leaving out the middle that the panel will hide.
// Every piece gets the same centre, size and shape, so the falloff runs on unbroken from one to
// the next.
void UiRenderer::addShadow(const UiQuad& q, float radius) {
  const float soft = std::max(0.0f, q.shadowSoftness);
  const float shape[4] = {q.size.x * 0.5f, q.size.y * 0.5f, radius, soft};
  const float extra[4] = {kModeShadow, 1, 0, 0};
  // Half the softness lies outside the shadow's edge, plus a pixel for the rim: a softness of 8
  // gives a margin of 5.
  const float grow = soft * 0.5f + 1;
  const glm::vec2 centre = q.centre + q.shadowOffset;
  ++stats_.quads;
  // An opaque plain panel drawn straight after hides the shadow under its middle (every
  // pixel there takes the panel's colour whatever lay below), so that part is never shaded:
  // the big panels' shadows are mostly hidden. The middle is the panel less its corner
  // radius and a pixel, where its smoothed rim covers fully.
  const bool hides = q.rotation == 0 && q.colour.a >= 1 && q.radialFill >= 1 && q.source == UiQuadSource::Colour;
  const glm::vec2 half = q.size * 0.5f, outer = half + glm::vec2(grow);
  const float inset = std::min(radius, std::min(half.x, half.y)) + 1;
  // The hidden middle, in pixels from the shadow's centre, cut to the shadow's box.
  const glm::vec2 lo = glm::max(-half + glm::vec2(inset) - q.shadowOffset, -outer);
  // For a 200 by 100 panel with radius 10, softness 8 and offset (0, 4), the inset is 11 and the
  // outer half size (105, 55). The hidden middle then runs from (-89, -43) to (89, 35), higher
  // than the shadow's centre because the shadow lies lower than the panel.
  const glm::vec2 hi = glm::min(half - glm::vec2(inset) - q.shadowOffset, outer);
  // A middle under 8 pixels either way is not worth four boxes. The test also catches panels so
  // small that the insets cross and the size turns negative.
  if (!hides || hi.x - lo.x < 8 || hi.y - lo.y < 8) {
    pushBox(centre, q.size, q.rotation, grow, glm::vec4(0), q.shadowColour, shape, extra, 0, q.clip);
    return;
  }
  // The ring around it: bands above and below across the whole width, and the two sides
  // between them, sharing their edges so no pixel is shaded twice.
  const glm::vec4 parts[4] = {{-outer.x, -outer.y, outer.x, lo.y},
                              {-outer.x, hi.y, outer.x, outer.y},
                              {-outer.x, lo.y, lo.x, hi.y},
                              {hi.x, lo.y, outer.x, hi.y}};
  // A large offset can push the middle against the shadow's edge, which leaves some of the bands
  // empty; those are skipped.
  for (const glm::vec4& part : parts)
    if (part.z > part.x && part.w > part.y)
      pushBox(centre, q.size, q.rotation, grow, glm::vec4(0), q.shadowColour, shape, extra, 0, q.clip, &part);
}

void UiRenderer::addQuad(const UiQuad& q) {
  // A pie with nothing filled casts no shadow either, while a quad that is merely transparent
  // still does, as its colour is tested after the shadow is added.
  if (q.size.x <= 0 || q.size.y <= 0 || q.radialFill <= 0) return;
  const float radius = std::max(0.0f, q.cornerRadius);
  if (q.shadowColour.a > 0) addShadow(q, radius);
  if (q.colour.a <= 0) return;
  bool flip = false;
  glm::vec4 uv = q.uv;
  const unsigned texture = textureFor(q, &flip, &uv);
  // Swaps top and bottom: the full picture (0, 0, 1, 1) becomes (0, 1, 1, 0).
  if (flip) uv = {uv.x, 1 - uv.y, uv.z, 1 - uv.w};
  // The origin indexes kPieStart, so a value out of range must be brought back to 0..3.
  const int origin = std::clamp(q.radialOrigin, 0, 3);
  const float shape[4] = {q.size.x * 0.5f, q.size.y * 0.5f, radius, 0};
  const float extra[4] = {texture ? kModeTextured : kModePanel, std::min(q.radialFill, 1.0f), kPieStart[origin],
                          q.radialClockwise ? 1.0f : 0.0f};
  // A textured box keeps to its rectangle (its picture's own edge is the edge); a plain one
  // gets a pixel of margin for its smoothed rim.
  pushBox(q.centre, q.size, q.rotation, texture && radius <= 0 ? 0 : 1, uv, q.colour, shape, extra, texture, q.clip);
  // The back batch is the one the box has just joined. A render target can change while its quad's
  // vertices stay the same, so lookOfTiles has to count the batch as changed each frame.
  if (flip) batches_.back().live = true;
  ++stats_.quads;
}

// Lays a run's glyphs in up to three passes from back to front: shadow, outline, face. Nothing is
// added without a font, for an empty run, or for one that points past the list's glyphs.
void UiRenderer::addRun(const UiDrawList& list, const UiGlyphRun& run) {
  BillboardAtlas& atlas = BillboardAtlas::shared();
  if (!atlas.fontLoaded() || run.fontSize <= 0 || run.glyphCount == 0) return;
  // Widened before adding, so that a large firstGlyph cannot wrap round in 32 bits and pass the
  // test.
  if (size_t(run.firstGlyph) + run.glyphCount > list.glyphs.size()) return;
  const float size = run.fontSize;
  const float texel = size / float(Font::kPixelsPerEm);  // screen pixels per atlas texel
  // The distance field reaches kPadding texels past the glyph; an outline stays inside it.
  const float widest = (float(Font::kPadding) - 0.5f) * texel;
  const float c = std::cos(run.rotation), s = std::sin(run.rotation);

  struct Pass {
    glm::vec4 colour;
    glm::vec2 offset;
    float grow;
  };
  Pass passes[3];
  int count = 0;
  const bool outline = run.outlineColour.a > 0 && run.outlineWidth > 0;
  const float outlineGrow = outline ? std::min(run.outlineWidth, widest) : 0;
  // The shadow grows by the outline's width too, so it is the shadow of the outlined letter and
  // not of the bare face.
  if (run.shadowColour.a > 0) passes[count++] = {run.shadowColour, run.shadowOffset, outlineGrow};
  if (outline) passes[count++] = {run.outlineColour, glm::vec2(0), outlineGrow};
  if (run.colour.a > 0) passes[count++] = {run.colour, glm::vec2(0), 0};

  // Passes go outside and glyphs inside, so all shadows lie under all faces. The other way round,
  // a letter's shadow would fall on the letter before it.
  for (int p = 0; p < count; ++p) {
    const float shape[4] = {texel, passes[p].grow, 0, 0};
    const float extra[4] = {kModeGlyph, 1, 0, 0};
    for (uint32_t i = 0; i < run.glyphCount; ++i) {
      const UiGlyph& gl = list.glyphs[run.firstGlyph + i];
      const AtlasGlyph* g = atlas.glyph(gl.codepoint);
      if (!g || !g->visible) continue;
      // The glyph's box relative to its pen, y down, before the run's turn.
      const glm::vec2 boxSize = g->size * size;
      // The font counts y upwards from the baseline and the screen downwards, hence the minus.
      const glm::vec2 boxCentre = glm::vec2(g->topLeft.x, -g->topLeft.y) * size + boxSize * 0.5f;
      // The box is turned about its pen, but the pen and the shadow's offset are used as they are,
      // so a shadow falls the same way on screen whatever the run's rotation.
      const glm::vec2 centre = gl.pen + passes[p].offset + turn(boxCentre, c, s);
      pushBox(centre, boxSize, run.rotation, 0, glm::vec4(g->uv.x, g->uv.w, g->uv.z, g->uv.y), passes[p].colour, shape,
              extra, 0, run.clip);
      ++stats_.glyphs;
    }
  }
}

// Fills the vertices and batches in the order of the commands, which is the order they cover one
// another. Indices past the end of their list are skipped.
void UiRenderer::build(const UiDrawList& list) {
  vertices_.clear();
  batches_.clear();
  // Looking up a sprite may run a maker that draws its picture into a framebuffer of its own, so
  // the caller's bindings are put back afterwards.
  GLint drawTarget = 0, readTarget = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawTarget);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readTarget);
  for (const UiDrawCommand& cmd : list.commands) {
    if (cmd.kind == UiDrawCommand::Kind::Quad) {
      if (cmd.index < list.quads.size()) addQuad(list.quads[cmd.index]);
    } else if (cmd.index < list.runs.size()) {
      addRun(list, list.runs[cmd.index]);
    }
  }
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawTarget));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readTarget));
}

// Uploads the vertices and draws the batches in order, within `limits` if there are any, else over
// the whole target. `laidOut` is the size the vertices were laid out for and must not be zero.
// With limits, lookOfTiles must have run first, as it sets the batches' bounds.
void UiRenderer::submit(glm::vec2 laidOut, int width, int height, const std::vector<PixelRect>& limits) {
  const glm::vec2 scale = glm::vec2(width, height) / laidOut;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  if (vertices_.size() > vboCapacity_) {
    // Counted in vertices and at least doubled, so a slowly growing interface does not reallocate
    // every frame: from 600, a need of 700 gives 1200.
    vboCapacity_ = std::max(vertices_.size(), vboCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vboCapacity_ * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data());

  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // the shader gives premultiplied colour
  glEnable(GL_SCISSOR_TEST);

  BillboardAtlas& atlas = BillboardAtlas::shared();
  glActiveTexture(GL_TEXTURE0 + kAtlasUnit);
  // Taken after build, so the texture matches the atlas as it stands once all glyphs have been
  // looked up.
  glBindTexture(GL_TEXTURE_2D, gpu_.alphaTexture(kAtlasKey, atlas.pixels().data(), atlas.width(), atlas.height(), atlas.version()));
  unsigned bound = 0;
  ShaderProgram* program = nullptr;
  const PixelRect whole{0, 0, width, height};
  const size_t parts = limits.empty() ? 1 : limits.size();
  for (const Batch& b : batches_) {
    // Rounded outwards so that a pixel partly inside the clip is kept: an edge from 10.3 to 20.2
    // becomes 10 to 21.
    const PixelRect clip{std::max(0, int(std::floor(b.clip.x * scale.x))), std::max(0, int(std::floor(b.clip.y * scale.y))),
                         std::min(width, int(std::ceil(b.clip.right() * scale.x))),
                         std::min(height, int(std::ceil(b.clip.bottom() * scale.y)))};
    // Every limit is done for one batch before the next batch starts, so boxes still cover one
    // another in list order inside each limit.
    for (size_t i = 0; i < parts; ++i) {
      const PixelRect& limit = limits.empty() ? whole : limits[i];
      const int x0 = std::max(clip.x0, limit.x0), y0 = std::max(clip.y0, limit.y0);
      const int x1 = std::min(clip.x1, limit.x1), y1 = std::min(clip.y1, limit.y1);
      if (x1 <= x0 || y1 <= y0) continue;
      // A part of the layer none of the batch's boxes reach needs no draw of it.
      if (!limits.empty() && (b.bounds.x1 <= x0 || b.bounds.x0 >= x1 || b.bounds.y1 <= y0 || b.bounds.y0 >= y1)) continue;
      // In a target 600 high, rows 100 to 150 from the top start at 450 in GL's count.
      glScissor(x0, height - y1, x1 - x0, y1 - y0);  // GL counts rows from the bottom
      // Asked only once something of the batch is to be drawn, so a clipped-away mix builds no
      // shader. Each program holds its own uniforms, so they are set at every switch.
      if (ShaderProgram& wanted = programFor(b.kinds); &wanted != program) {
        program = &wanted;
        program->use();
        program->set("uScreen", laidOut);
        program->set("uAtlas", kAtlasUnit);
        program->set("uTexture", kTextureUnit);
      }
      if (b.texture && b.texture != bound) {
        glActiveTexture(GL_TEXTURE0 + kTextureUnit);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        bound = b.texture;
      }
      glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
      ++stats_.drawCalls;
    }
  }

  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
}

void UiRenderer::draw(const UiDrawList& list, int width, int height) {
  stats_ = UiRenderStats();
  if (!ready_ || width <= 0 || height <= 0 || list.commands.empty()) return;
  if (context_ != SDL_GL_GetCurrentContext()) {
    log::error("ui: drawn in a GL context it was not made in");
    return;
  }
  build(list);
  // A list laid out for another screen is stretched over this one.
  const glm::vec2 laidOut = list.screenSize.x > 0 && list.screenSize.y > 0 ? list.screenSize : glm::vec2(width, height);
  if (!vertices_.empty()) submit(laidOut, width, height, {});
  gpu_.endFrame();
}

bool UiRenderer::drawWorld(World& world, int width, int height) {
  UiSystem* ui = world.findSystem<UiSystem>();
  if (!ui || ui->canvases().empty()) return false;
  // Comes before the list is built, because the layout depends on the font metrics and the screen
  // size given here.
  attach(world, width, height);
  draw(ui->buildDrawList(), width, height);
  return true;
}

// Brings the layer up to date and leaves the caller's framebuffer bound; nothing reaches the
// screen until compositeLayer. The steps depend on each other: build makes the boxes, lookOfTiles
// hashes them and finds their bounds, findDirtyRects compares the hashes with those of the layer,
// and submit redraws only the rectangles that differ.
bool UiRenderer::drawLayer(World& world, int width, int height) {
  // Lowered first, so that every early return below leaves compositeLayer to draw the interface
  // directly.
  layerDrawn_ = false;
  if (!ready_ || width <= 0 || height <= 0) return false;
  if (context_ != SDL_GL_GetCurrentContext()) {
    log::error("ui: drawn in a GL context it was not made in");
    return false;
  }
  if (!layerProgram_) {
    std::string err;
    layerProgram_ = std::make_unique<ShaderProgram>();
    if (!layerProgram_->build("ui layer", shaders::kUiLayerVertex, shaders::kUiLayerFragment, &err)) {
      log::error("ui: the interface's layer cannot be laid over the screen, it is drawn on it instead: {}", err);
      return false;
    }
    glGenVertexArrays(1, &layerVao_);
    glGenBuffers(1, &layerVbo_);
    glBindVertexArray(layerVao_);
    glBindBuffer(GL_ARRAY_BUFFER, layerVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), attribOffset(0));
    glBindVertexArray(0);
  }
  if (layerProgram_->id() == 0) return false;  // it failed once: the interface is drawn straight
  UiSystem* system = world.findSystem<UiSystem>();
  if (!system || system->canvases().empty()) return false;
  if (!layer_) layer_ = std::make_unique<RenderTexture>(width, height);
  if (layer_->width() != width || layer_->height() != height) {
    layer_->resize(width, height);
    // The old looks describe pixels that resizing has lost. With none kept, findDirtyRects asks
    // for the whole layer.
    layerLooks_.clear();
  }

  stats_ = UiRenderStats();
  attach(world, width, height);
  build(system->buildDrawList());  // laid out for the layer's size, so its pixels are the layer's
  // Part of the hash of live batches, so their tiles differ from the last frame's.
  ++layerFrame_;
  lookOfTiles(width, height);
  findDirtyRects(width, height);
  GLint drawTarget = 0, readTarget = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawTarget);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readTarget);
  if (dirtyRects_.empty()) {
    layerDrawn_ = true;  // the layer already shows this frame's interface
  } else if (layer_->bind()) {
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 0);
    glEnable(GL_SCISSOR_TEST);
    for (const PixelRect& r : dirtyRects_) {
      // glClear heeds the scissor, so tiles that did not change keep their pixels. Clearing is
      // needed because the boxes are blended and would otherwise add to what was there.
      glScissor(r.x0, height - r.y1, r.x1 - r.x0, r.y1 - r.y0);
      glClear(GL_COLOR_BUFFER_BIT);
      stats_.redrawnPixels += int64_t(r.x1 - r.x0) * (r.y1 - r.y0);
    }
    glDisable(GL_SCISSOR_TEST);
    if (!vertices_.empty()) submit(glm::vec2(width, height), width, height, dirtyRects_);
    glFlush();  // handed to the pixel threads now, so they shade it while the world is set up
    // Stored only after the drawing, since these looks must describe what the layer really holds.
    layerLooks_ = tileLooks_;
    layerDrawn_ = true;
  } else {
    layerLooks_.clear();
  }
  gpu_.endFrame();
  if (layerDrawn_) coverLayer(width, height);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawTarget));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readTarget));
  return layerDrawn_;
}

namespace {

// Folds 8 bytes into a running hash (a 64-bit multiply-xorshift mix).
uint64_t mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  h *= 0xff51afd7ed558ccdull;
  return h ^ (h >> 33);
}

uint64_t hashBytes(const void* data, size_t bytes, uint64_t h) {
  const auto* p = static_cast<const unsigned char*>(data);
  size_t i = 0;
  for (; i + 8 <= bytes; i += 8) {
    uint64_t v;
    // Copied rather than read through a cast pointer, as the bytes may not be aligned for a 64-bit
    // value.
    std::memcpy(&v, p + i, 8);
    h = mix(h, v);
  }
  for (; i < bytes; ++i) h = mix(h, p[i]);
  return h;
}

}  // namespace

// Gives each tile a hash of every box that touches it and each batch its bounds in pixels. An
// equal hash is taken to mean an equal picture, so anything that changes a box's pixels has to go
// into its seed or its vertices.
void UiRenderer::lookOfTiles(int width, int height) {
  // Rounded up, so a strip narrower than a tile at the right or bottom still gets one.
  const int cols = (width + kLayerTile - 1) / kLayerTile, rows = (height + kLayerTile - 1) / kLayerTile;
  tileLooks_.assign(size_t(cols * rows), 0);
  const uint64_t atlasVersion = BillboardAtlas::shared().version();
  for (Batch& b : batches_) {
    // Starts inside out, so the first box sets all four sides; a batch with no box on screen stays
    // this way and submit passes over it.
    b.bounds = {width, height, 0, 0};
    // What the batch's boxes are drawn with: the same box under another clip, texture or
    // shader is another look.
    uint64_t seed = hashBytes(&b.clip, sizeof b.clip, mix(b.texture, b.kinds));
    // New atlas contents can change a glyph's pixels while its vertices stay the same.
    if (b.kinds & kGlyph) seed = mix(seed, atlasVersion);
    if (b.live) seed = mix(seed, layerFrame_);
    for (size_t i = b.first; i + 6 <= b.first + b.count; i += 6) {
      const uint64_t look = hashBytes(&vertices_[i], 6 * sizeof(Vertex), seed);
      glm::vec2 lo(vertices_[i].x, vertices_[i].y), hi = lo;
      for (size_t k = i + 1; k < i + 6; ++k) {
        lo = glm::min(lo, glm::vec2(vertices_[k].x, vertices_[k].y));
        hi = glm::max(hi, glm::vec2(vertices_[k].x, vertices_[k].y));
      }
      if (hi.x < 0 || hi.y < 0 || lo.x >= float(width) || lo.y >= float(height)) continue;
      b.bounds.x0 = std::min(b.bounds.x0, std::max(0, int(std::floor(lo.x))));
      b.bounds.y0 = std::min(b.bounds.y0, std::max(0, int(std::floor(lo.y))));
      b.bounds.x1 = std::max(b.bounds.x1, std::min(width, int(std::ceil(hi.x)) + 1));
      b.bounds.y1 = std::max(b.bounds.y1, std::min(height, int(std::ceil(hi.y)) + 1));
      // A box that ends exactly on a tile's border also counts for the next tile; that may redraw
      // a tile too many but leaves none out.
      const int x0 = std::max(0, int(std::floor(lo.x)) / kLayerTile), x1 = std::min(cols - 1, int(std::ceil(hi.x)) / kLayerTile);
      const int y0 = std::max(0, int(std::floor(lo.y)) / kLayerTile), y1 = std::min(rows - 1, int(std::ceil(hi.y)) / kLayerTile);
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          uint64_t& t = tileLooks_[size_t(y * cols + x)];
          // The mix depends on the order, so two overlapping boxes that trade places change the
          // tile's look.
          t = mix(t, look);
          if (t == 0) t = 1;  // 0 stays for "nothing here"
        }
    }
  }
}

// Gathers the changed tiles into a few rectangles that do not overlap. If tiles 2 and 3 changed on
// rows 0 and 1, the result is one rectangle two tiles wide and two high; had row 1 changed only in
// tile 2, there would be two.
void UiRenderer::findDirtyRects(int width, int height) {
  dirtyRects_.clear();
  if (layerLooks_.size() != tileLooks_.size()) {  // the layer's pixels are unknown: all of it
    dirtyRects_.push_back({0, 0, width, height});
    return;
  }
  const int cols = (width + kLayerTile - 1) / kLayerTile, rows = (height + kLayerTile - 1) / kLayerTile;
  // Runs of changed tiles along each row; a run right under one of the same span on the row
  // above grows that rectangle instead.
  openAbove_.clear();
  for (int y = 0; y < rows; ++y) {
    openHere_.clear();
    for (int x = 0; x < cols;) {
      auto changed = [&](int at) { return tileLooks_[size_t(y * cols + at)] != layerLooks_[size_t(y * cols + at)]; };
      if (!changed(x)) {
        ++x;
        continue;
      }
      const int from = x;
      while (x < cols && changed(x)) ++x;
      const PixelRect run{from * kLayerTile, y * kLayerTile, std::min(width, x * kLayerTile),
                          std::min(height, (y + 1) * kLayerTile)};
      // Open rectangles are held as indices, because adding to dirtyRects_ may move its elements.
      auto above = std::find_if(openAbove_.begin(), openAbove_.end(), [&](size_t i) {
        return dirtyRects_[i].x0 == run.x0 && dirtyRects_[i].x1 == run.x1;
      });
      if (above != openAbove_.end()) {
        dirtyRects_[*above].y1 = run.y1;
        openHere_.push_back(*above);
      } else {
        openHere_.push_back(dirtyRects_.size());
        dirtyRects_.push_back(run);
      }
    }
    // Only rectangles that reached this row can grow on the next one, so an unchanged row in
    // between ends them.
    std::swap(openAbove_, openHere_);
  }
}

void UiRenderer::coverLayer(int width, int height) {
  const int cols = (width + kLayerTile - 1) / kLayerTile, rows = (height + kLayerTile - 1) / kLayerTile;
  // Runs of touched tiles along each row become rectangles.
  layerCover_.clear();
  // In a layer 800 wide, pixel 0 maps to -1, 400 to 0 and 800 to 1. The last tile is cut to the
  // layer's edge; the vertical version is flipped, as clip space has y up.
  auto clipX = [&](int px) { return float(std::min(px, width)) / float(width) * 2.0f - 1.0f; };
  auto clipY = [&](int px) { return 1.0f - float(std::min(px, height)) / float(height) * 2.0f; };
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols;) {
      // A tile with look 0 has no box on it and is transparent in the layer, so blending it over
      // the screen would change nothing.
      if (!tileLooks_[size_t(y * cols + x)]) {
        ++x;
        continue;
      }
      const int from = x;
      while (x < cols && tileLooks_[size_t(y * cols + x)]) ++x;
      const float l = clipX(from * kLayerTile), r = clipX(x * kLayerTile);
      const float t = clipY(y * kLayerTile), b = clipY((y + 1) * kLayerTile);
      layerCover_.insert(layerCover_.end(), {{l, b}, {r, b}, {r, t}, {l, b}, {r, t}, {l, t}});
    }
}

// Lays the layer over the bound framebuffer, or draws the interface straight onto it when
// drawLayer did not succeed this time.
void UiRenderer::compositeLayer(World& world, int width, int height) {
  if (!layerDrawn_) {
    drawWorld(world, width, height);
    return;
  }
  // Each drawLayer is good for one composite; a second call without it draws the interface
  // directly.
  layerDrawn_ = false;
  if (layerCover_.empty()) return;
  glViewport(0, 0, layer_->width(), layer_->height());
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The layer holds premultiplied colour, built up by this same blending from a clear of 0, so it
  // is laid over as it is, without multiplying by alpha again.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  layerProgram_->use();
  layerProgram_->set("uLayer", kTextureUnit);
  glActiveTexture(GL_TEXTURE0 + kTextureUnit);
  glBindTexture(GL_TEXTURE_2D, layer_->colourTexture());
  glBindVertexArray(layerVao_);
  glBindBuffer(GL_ARRAY_BUFFER, layerVbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(layerCover_.size() * sizeof(glm::vec2)), layerCover_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(layerCover_.size()));
  ++stats_.drawCalls;
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glActiveTexture(GL_TEXTURE0);
}

// Gives the world's interface this renderer's font metrics and the target's size, each only when
// it differs. The size is kept at 1 or more, as submit divides by it.
void UiRenderer::attach(World& world, int width, int height) {
  UiSystem& ui = world.system<UiSystem>();
  if (&ui.fontMetrics() != &fontMetrics()) ui.setFontMetrics(&fontMetrics());
  const glm::vec2 size(std::max(1, width), std::max(1, height));
  if (ui.screenSize() != size) ui.setScreenSize(size);
}

const FontMetrics& UiRenderer::fontMetrics() { return AtlasFontMetrics::shared(); }

// Gives the renderer of the current GL context, made on the first call there, or null when no
// context is current or starting failed. The map is never freed, so the pointer stays good for the
// rest of the run.
UiRenderer* UiRenderer::forCurrentContext() {
  void* ctx = SDL_GL_GetCurrentContext();
  if (!ctx) return nullptr;
  // One per context, kept for the run (contexts here live as long as the process).
  // A context where it failed stays without one (null kept), so the error is logged once.
  static auto* renderers = new std::map<void*, std::unique_ptr<UiRenderer>>();
  // Finds the context's entry or adds an empty one; `fresh` is true only when it was added, so
  // init is tried once for each context.
  auto [it, fresh] = renderers->try_emplace(ctx);
  if (fresh) {
    auto r = std::make_unique<UiRenderer>();
    std::string error;
    if (r->init(&error))
      it->second = std::move(r);
    else
      log::error("ui: the interface renderer cannot start: {}", error);
  }
  return it->second.get();
}

}  // namespace lh
