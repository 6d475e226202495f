/*
 * Draws a world through its cameras with OpenGL. For each camera, gather() collects the mesh
 * renderers, arrange() sorts them into instanced batches and uploads them, and then come the
 * shadow map, solid parts, see-through parts, ribbons and billboards. Parts that have stood still
 * long enough can be kept in a picture that is copied in, leaving the moving parts and their
 * shadows to draw. These steps share member lists that hold one camera's data at a time, so their
 * order matters. init() must have succeeded first, and drawing needs the context it ran in.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/BillboardAtlas.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shaders.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace lh {

namespace {

// The units are shared between passes: in shadeStillPicture() kTextureUnit carries the still
// picture's depth and kAtlasUnit its shade loss. A pass therefore cannot count on what an earlier
// one left bound there.
constexpr int kTextureUnit = 1;
constexpr int kShadowUnit = 2;
constexpr int kAtlasUnit = 0;
constexpr uint64_t kAtlasKey = 1;
// Triangles handed to the driver between flushes: small enough that the pixel threads of a
// software renderer start early, large enough that a flush's own cost stays small.
constexpr int64_t kHandOverTriangles = 8000;

// Grows a dynamic buffer when needed and fills it (the old contents are orphaned).
void upload(unsigned vbo, size_t& capacity, const void* data, size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  if (bytes > capacity) {
    // Growing at least twofold keeps a slowly rising need from reallocating every time: with a
    // capacity of 1000 bytes, a need of 1200 gives 2000, while a need of 5000 gives 5000.
    capacity = std::max(bytes, capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_DYNAMIC_DRAW);
  } else {
    // Asking for the same size with no data gives the buffer fresh storage, so the driver need not
    // wait for draws that still read the old contents.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_DYNAMIC_DRAW);
  }
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
}

// The six planes come from adding and subtracting rows of a view-projection matrix, which is GL's
// rule that -w <= x, y, z <= w. sees() rejects a sphere only when it lies wholly outside one
// plane, so a sphere near a corner of the view can pass without being visible, but one that
// reaches into the view is not lost.
struct Frustum {
  glm::vec4 planes[6];
  explicit Frustum(const glm::mat4& m) {
    // glm stores columns first, so row i is gathered across the four columns.
    auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    planes[0] = row(3) + row(0);
    planes[1] = row(3) - row(0);
    planes[2] = row(3) + row(1);
    planes[3] = row(3) - row(1);
    planes[4] = row(3) + row(2);
    planes[5] = row(3) - row(2);
    // Scaling the normal to length 1 turns a plane's value at a point into a distance, which
    // sees() can compare with a radius. The lower bound keeps a degenerate matrix from dividing by
    // zero.
    for (auto& p : planes) p /= std::max(1e-12f, glm::length(glm::vec3(p)));
  }
  bool sees(const glm::vec3& c, float r) const {
    for (const auto& p : planes)
      if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    return true;
  }
};

// Colour blends over (or adds to) what is there; alpha builds up as coverage, so pictures
// with a see-through background come out right.
void blend(bool additive) {
  // Adding leaves the alpha already there untouched. Blending over gives a + old * (1 - a), so 0.5
  // laid over 0.5 makes 0.75.
  if (additive)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void* attribOffset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

template <class I>
I rowsOf(const glm::mat4& m) {
  // Only the upper three rows are sent: the fourth row of an affine transform is 0, 0, 0, 1. The
  // translation ends up in the w of each row.
  return {glm::vec4(m[0][0], m[1][0], m[2][0], m[3][0]), glm::vec4(m[0][1], m[1][1], m[2][1], m[3][1]),
          glm::vec4(m[0][2], m[1][2], m[2][2], m[3][2])};
}

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
  if (!context_ || context_ != SDL_GL_GetCurrentContext()) return;  // the context took them along
  unsigned buffers[] = {instanceVbo_, casterVbo_, quadVbo_, billboardVbo_, ribbonVbo_, shadeVbo_};
  // The counts here and below must follow the lengths of their lists; a name added without raising
  // the count would not be deleted.
  glDeleteBuffers(6, buffers);
  unsigned arrays[] = {billboardVao_, ribbonVao_, emptyVao_, shadeVao_};
  glDeleteVertexArrays(4, arrays);
  glDeleteTextures(1, &whiteTexture_);
}

// Builds the shader programs first and the vertex arrays and buffers after them. ready_ is set
// only at the very end, so after a failure the frame calls return without drawing. `error` may be
// null.
bool Renderer::init(std::string* error) {
  context_ = SDL_GL_GetCurrentContext();
  if (!context_) {
    if (error) *error = "no GL context is current";
    return false;
  }
  std::string err;
  // A stage's switches, then the shared fog (and for meshes the shared light), then the stage.
  auto withFog = [](const char* switches, const char* stage) { return std::string(switches) + shaders::kFog + stage; };
  auto mesh = [](const char* switches, const char* stage) {
    return std::string(switches) + shaders::kFog + shaders::kLight + stage;
  };
  // All mesh variants are cut from the same two sources by switches. Lighting at the vertices
  // changes both stages, so it has a vertex source of its own; the plain and still picture
  // variants change only the fragment stage and share the vertex sources.
  const std::string meshVertex = mesh("", shaders::kMeshVertex), meshFragment = mesh("", shaders::kMeshFragment);
  const std::string plainFragment = mesh("#define PLAIN_LIT\n", shaders::kMeshFragment);
  const std::string vertexLitVertex = mesh("#define VERTEX_LIT\n", shaders::kMeshVertex);
  const std::string vertexLitFragment = mesh("#define VERTEX_LIT\n", shaders::kMeshFragment);
  const std::string stillFragment = mesh("#define STILL_PICTURE\n", shaders::kMeshFragment);
  const std::string stillPlainFragment = mesh("#define STILL_PICTURE\n#define PLAIN_LIT\n", shaders::kMeshFragment);
  const std::string stillVertexLitFragment = mesh("#define STILL_PICTURE\n#define VERTEX_LIT\n", shaders::kMeshFragment);
  const std::string billboardFragment = withFog("", shaders::kBillboardFragment);
  const std::string ribbonFragment = withFog("", shaders::kRibbonFragment);
  // The chain stops at the first program that fails, and those after it are not built.
  if (!mesh_.build("mesh", meshVertex.c_str(), meshFragment.c_str(), &err) ||
      !meshPlain_.build("mesh (plain)", meshVertex.c_str(), plainFragment.c_str(), &err) ||
      !meshVertexLit_.build("mesh (lit at the vertices)", vertexLitVertex.c_str(), vertexLitFragment.c_str(), &err) ||
      !depth_.build("depth", shaders::kDepthVertex, shaders::kDepthFragment, &err) ||
      !sky_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment, &err) ||
      !billboard_.build("billboard", shaders::kBillboardVertex, billboardFragment.c_str(), &err) ||
      !ribbon_.build("ribbon", shaders::kRibbonVertex, ribbonFragment.c_str(), &err) ||
      !meshStill_.build("mesh (still picture)", meshVertex.c_str(), stillFragment.c_str(), &err) ||
      !meshPlainStill_.build("mesh (plain, still picture)", meshVertex.c_str(), stillPlainFragment.c_str(), &err) ||
      !meshVertexLitStill_.build("mesh (lit at the vertices, still picture)", vertexLitVertex.c_str(),
                                 stillVertexLitFragment.c_str(), &err) ||
      !stillShade_.build("still picture's shade", shaders::kStillShadeVertex, shaders::kStillShadeFragment, &err)) {
    if (error) *error = "shader: " + err;
    return false;
  }
  // These two get their storage from upload(), which arrange() calls before anything is drawn from
  // them.
  glGenBuffers(1, &instanceVbo_);
  glGenBuffers(1, &casterVbo_);
  // The sky is drawn without vertex attributes, but a core profile still wants some vertex array
  // bound for a draw.
  glGenVertexArrays(1, &emptyVao_);

  // Billboards: a unit quad's corners, the instances beside them.
  const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
  // The corners are in triangle strip order, so four points make the quad's two triangles.
  glGenVertexArrays(1, &billboardVao_);
  glBindVertexArray(billboardVao_);
  glGenBuffers(1, &quadVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &billboardVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
  billboardCapacity_ = sizeof(BillboardInstance) * 64;
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(billboardCapacity_), nullptr, GL_DYNAMIC_DRAW);
  const GLsizei bs = sizeof(BillboardInstance);
  // Location, number of floats and offset of each instance attribute. These have to agree with
  // both the struct and the billboard vertex shader's inputs.
  const struct {
    unsigned loc;
    int n;
    size_t off;
  } battr[] = {{1, 3, offsetof(BillboardInstance, centre)}, {2, 4, offsetof(BillboardInstance, rect)},
               {3, 4, offsetof(BillboardInstance, uv)},     {4, 4, offsetof(BillboardInstance, colour)},
               {5, 4, offsetof(BillboardInstance, outline)}, {6, 2, offsetof(BillboardInstance, params)}};
  for (const auto& a : battr) {
    glEnableVertexAttribArray(a.loc);
    glVertexAttribPointer(a.loc, a.n, GL_FLOAT, GL_FALSE, bs, attribOffset(a.off));
    // Steps once per instance, while the corner at location 0 steps once per vertex.
    glVertexAttribDivisor(a.loc, 1);
  }

  glGenVertexArrays(1, &ribbonVao_);
  glBindVertexArray(ribbonVao_);
  glGenBuffers(1, &ribbonVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, ribbonVbo_);
  ribbonCapacity_ = sizeof(RibbonVertex) * 256;
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(ribbonCapacity_), nullptr, GL_DYNAMIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex), attribOffset(offsetof(RibbonVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex), attribOffset(offsetof(RibbonVertex, colour)));

  // The still picture's shade: a rectangle per instance.
  glGenVertexArrays(1, &shadeVao_);
  glBindVertexArray(shadeVao_);
  glGenBuffers(1, &shadeVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, shadeVbo_);
  shadeCapacity_ = sizeof(glm::vec4) * 256;
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(shadeCapacity_), nullptr, GL_DYNAMIC_DRAW);
  glEnableVertexAttribArray(0);
  // One vec4 per rectangle, filled by shadeStillPicture() as left, bottom, right, top. As this
  // attribute steps per instance, the shader has only the vertex index to tell the four corners
  // apart.
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), nullptr);
  glVertexAttribDivisor(0, 1);
  glBindVertexArray(0);

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // GL's default minifying filter wants mipmaps, and without them the texture would count as
  // incomplete; it has only one level.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  ready_ = true;
  return true;
}

// Draws all the scene's cameras, those of lower depth first, so that later ones land on top when
// they share a target. Cameras of equal depth keep the scene's order because the sort is stable.
void Renderer::renderFrame(World& world, int screenWidth, int screenHeight) {
  stats_ = {};
  if (!ready_) return;
  if (context_ != SDL_GL_GetCurrentContext()) {
    log::error("render: the renderer's GL context is not current; nothing drawn");
    return;
  }
  RenderScene& scene = RenderScene::of(world);
  // Sorting a copy leaves the scene's own list as it was.
  cameras_.assign(scene.cameras.items().begin(), scene.cameras.items().end());
  std::stable_sort(cameras_.begin(), cameras_.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  bool screenDrawn = false;
  for (Camera* c : cameras_) {
    if (RenderTexture* t = c->targetTexture().get()) {
      drawCamera(world, *c, t, t->width(), t->height());
    } else {
      drawCamera(world, *c, nullptr, screenWidth, screenHeight);
      screenDrawn = true;
    }
  }
  // When no camera drew to the screen it is still cleared, to the horizon's colour, so that no old
  // contents stay visible.
  if (!screenDrawn) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
    const Colour& c = scene.settings.skyHorizon;
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  gpu_.endFrame();
  if (++frames_ % 300 == 0) pruneBatches();
}

// idleFrames goes up with each arrange() call, thus once per camera drawn: with three cameras a
// frame, 300 is passed after about 100 frames. Erasing shifts the entries behind, so the index
// maps, which hold positions, are rebuilt from nothing. order_ and batchFirst_ hold positions too,
// but arrange() refills them before the next draw.
void Renderer::pruneBatches() {
  // Batches whose mesh and material pair has not been drawn for a while are dropped.
  for (Batch& b : batches_)
    if (b.idleFrames > 300) b.mesh = nullptr;
  batches_.erase(std::remove_if(batches_.begin(), batches_.end(), [](const Batch& b) { return !b.mesh; }), batches_.end());
  batchIndex_.clear();
  for (size_t i = 0; i < batches_.size(); ++i) batchIndex_[{batches_[i].mesh, batches_[i].material, batches_[i].still}] = i;
  casterBatches_.erase(std::remove_if(casterBatches_.begin(), casterBatches_.end(), [](const CasterBatch& b) { return b.idleFrames > 300; }),
                       casterBatches_.end());
  casterIndex_.clear();
  for (size_t i = 0; i < casterBatches_.size(); ++i) casterIndex_[casterBatches_[i].proxy] = i;
  stillCasterBatches_.erase(std::remove_if(stillCasterBatches_.begin(), stillCasterBatches_.end(),
                                           [](const CasterBatch& b) { return b.idleFrames > 300; }),
                            stillCasterBatches_.end());
  stillCasterIndex_.clear();
  for (size_t i = 0; i < stillCasterBatches_.size(); ++i) stillCasterIndex_[stillCasterBatches_[i].proxy] = i;
}

// Walks the scene's mesh renderers once, keeps each one's count of unchanged frames when `still`
// is set, and copies what the later steps need into candidates_. On the way it grows one box
// around the still shadow casters and another around the moving ones, which the shadow map is
// later fitted to.
void Renderer::gather(World& world, const Camera& camera, bool shadows, bool still) {
  RenderScene& scene = RenderScene::of(world);
  const Frustum frustum(camera.viewProjection());
  candidates_.clear();
  stillNow_.clear();
  stillSeen_ = 0;
  stillChanged_ = false;
  const uint64_t picture = still_.picture();
  // The boxes start inside out, so a box that no caster joined can be told by its minimum being
  // greater than its maximum; shadeStillPicture() relies on that.
  stillMin_ = movingMin_ = glm::vec3(1e30f);
  stillMax_ = movingMax_ = glm::vec3(-1e30f);
  // Renderers and their objects lie scattered over the heap, and with thousands of parts the
  // misses cost more than the work: each is asked for a few renderers ahead.
  const std::vector<MeshRenderer*>& renderers = scene.meshRenderers.items();
  const size_t count = renderers.size();
  for (size_t i = 0; i < count; ++i) {
    // Two stages: the renderer is asked for eight places ahead, so that at four places ahead it
    // has probably arrived and can be read to find its object, which is then fetched in steps of
    // 64 bytes.
    if (i + 8 < count) __builtin_prefetch(renderers[i + 8]);
    if (i + 4 < count) {  // the object holds the layer and the transform with its matrix
      const char* object = reinterpret_cast<const char*>(&renderers[i + 4]->gameObject());
      for (size_t at = 0; at < sizeof(GameObject); at += 64) __builtin_prefetch(object + at);
    }
    MeshRenderer* r = renderers[i];
    // Masking the layer keeps the shift within 32 bits, so layer 33 is tested against the same bit
    // as layer 1.
    if (!r->mesh || !((camera.cullingMask >> (r->gameObject().layer() & 31)) & 1u)) continue;
    const Material* m = r->drawMaterial();
    if (!m) continue;
    bool standing = false;
    if (still) {
      // A part stands still when its pose, look and shape stayed the same for long enough.
      MeshRenderer::Stillness& st = r->still_;
      // The transform's version stands for its matrix, so one number is compared instead of
      // sixteen.
      const uint64_t pose = r->transform().version();
      if (st.pose == pose && st.look == m && st.lookVersion == m->version() && st.shape == r->mesh.get() &&
          st.casts == r->castShadows) {
        // The cap keeps the counter of a part that never moves from overflowing.
        if (st.frames < (1 << 30)) ++st.frames;
      } else {
        // The part had been drawn into a still picture. Only if that is the current one must the
        // picture be redrawn, but leftStill goes up either way and feeds framesToWait(), which
        // decides how long the part must stand before it is taken in again.
        if (st.picture != 0) {
          if (st.picture == picture) stillChanged_ = true;
          ++st.leftStill;
          st.picture = 0;
        }
        st.pose = pose;
        st.look = m;
        st.lookVersion = m->version();
        st.shape = r->mesh.get();
        st.casts = r->castShadows;
        st.frames = 0;
      }
      // See-through parts are kept out, since the still picture is drawn from solid batches only.
      standing = !m->transparent() && st.frames >= StillField::framesToWait(st.leftStill);
      if (standing) {
        stillNow_.push_back(r);
        // Counts the current picture's members that still stand. A member that was removed, or
        // moved to a layer this camera does not draw, changes nothing that is compared above, but
        // leaves this count below members().
        if (picture != 0 && st.picture == picture) ++stillSeen_;
      }
    }
    const glm::mat4& model = r->transform().localToWorld();
    // The bounding sphere has to hold under uneven scaling, so the longest axis counts: a mesh of
    // radius 2 scaled by (1, 3, 2) gets radius 6. Comparing squared lengths needs one square root
    // instead of three.
    const float scale = std::sqrt(std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                                            glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                                            glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))}));
    Candidate c{r, m, model, glm::vec3(model * glm::vec4(r->mesh->boundsCentre(), 1)), r->mesh->boundsRadius() * scale, false, standing};
    c.visible = frustum.sees(c.centre, c.radius);
    if (!c.visible && !r->shadowOnly) ++stats_.culled;
    // What only casts a shadow is useless when it casts none. Other parts stay candidates even out
    // of view, because their shadows may fall into it.
    if (r->shadowOnly && !(shadows && r->castShadows)) continue;
    if (shadows && r->castShadows && !m->transparent()) {
      glm::vec3& lo = standing ? stillMin_ : movingMin_;
      glm::vec3& hi = standing ? stillMax_ : movingMax_;
      lo = glm::min(lo, c.centre - c.radius);
      hi = glm::max(hi, c.centre + c.radius);
    }
    candidates_.push_back(c);
  }
}

// Casters are grouped by shadow proxy, not by mesh and material, so different meshes that share a
// proxy go into one instanced draw. The index holds positions rather than pointers, because the
// vector may move its elements when it grows.
void Renderer::addCaster(std::vector<CasterBatch>& batches, std::unordered_map<const Mesh*, size_t>& index,
                         const Candidate& c) {
  const Mesh* proxy = &c.renderer->mesh->shadowProxy();
  auto ci = index.find(proxy);
  if (ci == index.end()) {
    ci = index.emplace(proxy, batches.size()).first;
    batches.emplace_back();
  }
  CasterBatch& cb = batches[ci->second];
  cb.proxy = proxy;
  cb.idleFrames = 0;
  cb.models.push_back(rowsOf<Instance>(c.model));
}

// Turns candidates_ into lists ready for the GPU: fits the shadow maps, puts each candidate into
// its caster batch and its visible batch, settles the drawing order and uploads the instances.
// Batches outlive the call; only their lists are cleared, which keeps the memory for the next
// camera.
void Renderer::arrange(const Camera& camera, bool shadows, const glm::vec3& toSun, float shadowDistance, StillMode mode) {
  const glm::vec3 eye = camera.transform().position();
  // Drawn whole, the sun's map is fitted to every caster; from the still picture, to the still
  // casters, as the picture's own map was, so the two agree texel for texel.
  ShadowMap& shadow = shadows_[shadowDrawing_];
  ShadowMap& stillShadow = still_.shadow();
  if (shadows) {
    if (mode == StillMode::Whole) {
      shadow.fit(camera, toSun, shadowDistance, glm::min(stillMin_, movingMin_), glm::max(stillMax_, movingMax_));
    } else {
      // The still map is fitted first because this frame's map takes over its fit on the next
      // line. Under Reuse it keeps the fit it was last drawn with.
      if (mode == StillMode::Redraw) stillShadow.fit(camera, toSun, shadowDistance, stillMin_, stillMax_);
      shadow.adoptFit(stillShadow);
    }
  }

  for (Batch& b : batches_) {
    b.instances.clear();
    b.farthest = 0;
    b.largest = 0;
    ++b.idleFrames;
  }
  for (auto* list : {&casterBatches_, &stillCasterBatches_})
    for (CasterBatch& b : *list) {
      b.models.clear();
      ++b.idleFrames;
    }
  for (const Candidate& c : candidates_) {
    const bool caster = shadows && c.renderer->castShadows && !c.material->transparent();
    // Still casters go into this frame's map in every mode, even when their own pixels come from
    // the picture, because the moving parts take their shadows from it.
    if (caster && shadow.reaches(c.centre, c.radius)) addCaster(casterBatches_, casterIndex_, c);
    if (caster && c.still && mode == StillMode::Redraw && stillShadow.reaches(c.centre, c.radius))
      addCaster(stillCasterBatches_, stillCasterIndex_, c);
    if (!c.visible || c.renderer->shadowOnly) continue;
    const bool inPicture = c.still && mode != StillMode::Whole;
    if (inPicture && mode == StillMode::Reuse) continue;  // already in the picture
    // With the flag in the key, one mesh and material pair can have a batch for the picture and
    // another for its moving copies.
    const BatchKey key{c.renderer->mesh.get(), c.material, inPicture};
    auto it = batchIndex_.find(key);
    if (it == batchIndex_.end()) {
      it = batchIndex_.emplace(key, batches_.size()).first;
      batches_.emplace_back();
    }
    Batch& b = batches_[it->second];
    b.mesh = key.mesh;
    b.material = key.material;
    b.still = key.still;
    b.idleFrames = 0;
    b.instances.push_back(rowsOf<Instance>(c.model));
    // farthest places a see-through batch as a whole in the order below, and largest decides in
    // programFor() how the batch is lit.
    b.farthest = std::max(b.farthest, glm::distance(eye, c.centre));
    b.largest = std::max(b.largest, c.radius);
  }

  // Solid batches grouped by material, then see-through ones far to near.
  order_.clear();
  // The programs are chosen only now, because `largest` is final once all candidates are in.
  for (size_t i = 0; i < batches_.size(); ++i)
    if (!batches_[i].instances.empty()) {
      order_.push_back(i);
      batches_[i].program = &programFor(batches_[i]);
    }
  std::sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
    const Batch& x = batches_[a];
    const Batch& y = batches_[b];
    const bool tx = x.material->transparent(), ty = y.material->transparent();
    // When just one of the two is see-through, the solid one goes first.
    if (tx != ty) return !tx;
    if (tx) return x.farthest > y.farthest;
    if (x.program != y.program) return programRank(x.program) < programRank(y.program);  // few switches of program
    // Serials rather than addresses settle the order, so it does not depend on where the heap
    // placed things.
    if (x.material != y.material) return x.material->serial() < y.material->serial();
    return x.mesh->serial() < y.mesh->serial();
  });
  upload_.clear();
  casterUpload_.clear();
  batchFirst_.assign(batches_.size(), 0);
  for (size_t i : order_) {
    // The instances of all batches lie in one buffer in drawing order, and this notes where each
    // batch starts: batches of 3, 5 and 2 instances start at 0, 3 and 8.
    batchFirst_[i] = upload_.size();
    upload_.insert(upload_.end(), batches_[i].instances.begin(), batches_[i].instances.end());
  }
  for (auto* list : {&casterBatches_, &stillCasterBatches_})
    for (CasterBatch& cb : *list) {
      // Both caster lists share one buffer, so a single upload serves this frame's shadow pass and
      // the still picture's.
      cb.first = casterUpload_.size();
      casterUpload_.insert(casterUpload_.end(), cb.models.begin(), cb.models.end());
    }
  upload(instanceVbo_, instanceCapacity_, upload_.data(), upload_.size() * sizeof(Instance));
  if (shadows) upload(casterVbo_, casterCapacity_, casterUpload_.data(), casterUpload_.size() * sizeof(Instance));
}

// Adds up triangles and flushes once the sum reaches the limit. Three draws of 3000 flush after
// the third, at 9000, and the count begins again at 0 instead of carrying the extra 1000 over.
void Renderer::handOver(int64_t triangles) {
  sinceFlush_ += triangles;
  if (sinceFlush_ < kHandOverTriangles) return;
  glFlush();
  sinceFlush_ = 0;
}

// Finds out once whether the window's framebuffer has 24 bits of depth, 8 of stencil and no
// multisampling, and remembers it in screenCopies_, where a negative value means not asked yet. GL
// copies depth and stencil between framebuffers only if their formats match. The call leaves the
// window's framebuffer bound when it has to ask.
bool Renderer::screenTakesCopies() {
  if (screenCopies_ >= 0) return screenCopies_ == 1;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint depth = 0, stencil = 0, samples = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depth);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencil);
  glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
  // Takes out any error the queries raised, so that it is not blamed on a later call. A failed
  // depth query leaves 0, which counts as no.
  while (glGetError() != GL_NO_ERROR) {
  }
  screenCopies_ = depth == 24 && stencil == 8 && samples == 0 ? 1 : 0;
  return screenCopies_ == 1;
}

// Points attributes 3 to 5 at the three matrix rows of instance `first`, so a draw that begins at
// instance 0 reads its own batch's part of the shared buffer. The pointers are stored in the
// vertex array bound at the time, so the mesh's must be bound before the call.
void Renderer::setInstancePointers(unsigned vbo, size_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  const size_t base = first * sizeof(Instance);
  for (unsigned k = 0; k < 3; ++k)
    glVertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), attribOffset(base + k * 16));
}

// Draws the casters' depths as the sun sees them. It reads casterVbo_ through each batch's
// `first`, so arrange() must have run for this camera.
void Renderer::drawShadowPass(const ShadowMap& shadow, const std::vector<CasterBatch>& batches) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadow.framebuffer());
  glViewport(0, 0, shadow.size(), shadow.size());
  // Comes before the clear because glClear obeys the depth mask: with writes off the old depths
  // would stay.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths a little away from the sun, more so on steep slopes, so that lit
  // surfaces do not shadow themselves. It is switched off at the end, or it would shift the depths
  // of the passes that follow.
  glPolygonOffset(1.5f, 3.0f);
  depth_.use();
  depth_.set("uViewProj", shadow.viewProj());
  // Closed casters show the sun only their front faces, so their back faces are culled (the
  // sun's view is not mirrored: front faces wind counter-clockwise); flat ones cast from
  // both sides, after them.
  glFrontFace(GL_CCW);
  glCullFace(GL_BACK);
  for (const bool closed : {true, false}) {
    if (closed)
      glEnable(GL_CULL_FACE);
    else
      glDisable(GL_CULL_FACE);
    for (const CasterBatch& b : batches) {
      if (b.models.empty() || b.proxy->closed() != closed) continue;
      const Mesh& proxy = *b.proxy;
      const GpuMesh& g = gpu_.mesh(proxy);
      glBindVertexArray(g.vao);
      setInstancePointers(casterVbo_, b.first);
      glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(b.models.size()));
      ++stats_.drawCalls;
      stats_.shadowTriangles += int64_t(proxy.triangleCount()) * int64_t(b.models.size());
    }
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::drawSky(const Camera& camera, const glm::vec3& toSun, const glm::vec3& sunColour) {
  const RenderSettings& s = RenderScene::of(camera.world()).settings;
  // With writes off the sky leaves the depth buffer as the solid parts left it. Depth writing and
  // culling are turned back on at the end.
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  sky_.use();
  const glm::mat4 proj = camera.projectionMatrix();
  // Cutting the inverse view down to 3x3 drops the camera's position and keeps only the turning.
  sky_.set("uEyeToWorld", glm::mat3(glm::inverse(camera.viewMatrix())));
  // In a perspective matrix these entries are one over the tangent of half the view angle, so the
  // inverse gives the tangent: 1 for a 90 degree view, about 0.577 for 60 degrees. In an
  // orthographic one it gives half the width and height.
  sky_.set("uTanHalf", glm::vec2(1.0f / proj[0][0], 1.0f / proj[1][1]));
  sky_.set("uOrtho", camera.projection == Projection::Orthographic ? 1 : 0);
  sky_.set("uTop", s.skyTop.rgb());
  sky_.set("uHorizon", s.skyHorizon.rgb());
  sky_.set("uBottom", s.skyBottom.rgb());
  sky_.set("uToSun", toSun);
  sky_.set("uSunColour", sunColour);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
}

// Goes through the order arrange() made and draws only the batches that match both switches, so
// one sorted list serves the still picture, the moving solid parts and the see-through ones.
void Renderer::drawBatches(bool transparent, bool still) {
  // Batches come grouped by program, then by material: each is set once per group, since
  // every change of state costs a software renderer a new look at its pipeline.
  const Material* current = nullptr;
  ShaderProgram* program = nullptr;
  for (size_t i : order_) {
    const Batch& b = batches_[i];
    if (b.instances.empty() || b.material->transparent() != transparent || b.still != still) continue;
    const Material& m = *b.material;
    ShaderProgram& wanted = *b.program;
    if (&wanted != program) {
      program = &wanted;
      program->use();
      current = nullptr;  // the material's uniforms belong to each program
    }
    if (&m != current) setMaterial(*program, m);
    current = &m;
    const GpuMesh& g = gpu_.mesh(*b.mesh);
    // The vertex array has to be bound first, since the next line changes the pointers of
    // whichever is bound.
    glBindVertexArray(g.vao);
    setInstancePointers(instanceVbo_, batchFirst_[i]);
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(b.instances.size()));
    ++stats_.drawCalls;
    stats_.meshInstances += int(b.instances.size());
    const int64_t triangles = int64_t(b.mesh->triangleCount()) * int64_t(b.instances.size());
    stats_.triangles += triangles;
    handOver(triangles);
  }
}

// A texture or an unlit material needs the full program. Other batches are lit at the vertices
// when even their largest part is small, and per pixel by the plain program otherwise, so a single
// big instance moves its whole batch to the plain one.
ShaderProgram& Renderer::programFor(const Batch& b) {
  const Material& m = *b.material;
  if (m.texture() || m.unlit()) return b.still ? meshStill_ : mesh_;
  if (b.largest <= kVertexLitRadius) return b.still ? meshVertexLitStill_ : meshVertexLit_;
  return b.still ? meshPlainStill_ : meshPlain_;
}

// Large surfaces first (the ground, the scenery), small parts last: the pixel threads get
// the big shading jobs in the first part handed over, while the crowd is still being set up.
int Renderer::programRank(const ShaderProgram* p) const {
  // What is left for rank 2 are the programs lit at the vertices.
  return p == &meshPlain_ || p == &meshPlainStill_ ? 0 : p == &mesh_ || p == &meshStill_ ? 1 : 2;
}

void Renderer::setMaterial(ShaderProgram& program, const Material& m) {
  program.set("uColour", glm::vec4(m.colour()));
  program.set("uEmissive", m.emissive());
  program.set("uGloss", m.gloss());
  program.set("uUnlit", m.unlit() ? 1 : 0);
  glActiveTexture(GL_TEXTURE0 + kTextureUnit);
  if (m.texture()) {
    glBindTexture(GL_TEXTURE_2D, gpu_.texture(*m.texture()));
    program.set("uTextured", 1);
  } else {
    // Replaces whatever an earlier material or pass left on this unit, such as the still picture's
    // depth, with a plain texture.
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    program.set("uTextured", 0);
  }
}

void Renderer::drawRibbons(const std::vector<RibbonVertex>& verts, bool additive) {
  if (verts.empty()) return;
  glBindVertexArray(ribbonVao_);
  upload(ribbonVbo_, ribbonCapacity_, verts.data(), verts.size() * sizeof(RibbonVertex));
  blend(additive);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(verts.size()));
  ++stats_.drawCalls;
  // The vertices form a plain triangle list, three to a triangle with none shared: 12 vertices
  // make 4 triangles.
  stats_.ribbonTriangles += int(verts.size() / 3);
}

// Draws one four-cornered strip per item, with the program and its uniforms already set by the
// caller. The depth test stays as chosen here after the call, so drawCamera() switches it on again
// after the last group.
void Renderer::drawBillboards(const std::vector<BillboardInstance>& items, bool additive, bool depthTest) {
  if (items.empty()) return;
  glBindVertexArray(billboardVao_);
  upload(billboardVbo_, billboardCapacity_, items.data(), items.size() * sizeof(BillboardInstance));
  blend(additive);
  if (depthTest)
    glEnable(GL_DEPTH_TEST);
  else
    glDisable(GL_DEPTH_TEST);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(items.size()));
  ++stats_.drawCalls;
  stats_.billboards += int(items.size());
}

// Draws a single camera outside the frame's round. Unlike renderFrame() it does not count towards
// the pruning of batches.
void Renderer::renderCamera(World& world, Camera& camera, RenderTexture* target, int width, int height) {
  stats_ = {};
  if (!ready_) return;
  if (context_ != SDL_GL_GetCurrentContext()) {
    log::error("render: the renderer's GL context is not current; nothing drawn");
    return;
  }
  drawCamera(world, camera, target, width, height);
  gpu_.endFrame();
}

// Settles sun and fog once per camera, so the mesh programs, sky and effects all work from the
// same values. The scene's own light goes before the sun of the settings.
Renderer::FrameLight Renderer::frameLight(const RenderScene& scene) {
  const RenderSettings& s = scene.settings;
  const Light* light = scene.sun();
  FrameLight lit;
  // Lights store the way the light travels, while shading wants the way back to the sun: light
  // going down (0, -1, 0) gives (0, 1, 0).
  lit.toSun = -(light ? light->direction() : glm::normalize(s.sunDirection));
  lit.sunColour = light ? light->colour.rgb() * light->intensity : s.sunColour.rgb() * s.sunIntensity;
  // Packed as start, one over the length, and the most it may take: 35, 110 and 0.85 become 35,
  // 0.0133 and 0.85. The lower bound of 0.01 avoids dividing by zero, or a negative slope, when
  // the end is not beyond the start. Zeros stand for no fog.
  lit.fog = s.fog ? glm::vec3(s.fogStart, 1.0f / std::max(0.01f, s.fogEnd - s.fogStart), std::clamp(s.fogMax, 0.0f, 1.0f))
                  : glm::vec3(0, 0, 0);
  lit.fogColour = s.skyHorizon.rgb();
  return lit;
}

// Uniforms belong to a program, so this runs for every mesh program a pass may use, before its
// batches are drawn. `map` is read only when `shadows` is true.
void Renderer::setFrameUniforms(ShaderProgram& p, const Camera& camera, const FrameLight& lit, bool shadows,
                                const ShadowMap* map) {
  const RenderSettings& s = RenderScene::of(camera.world()).settings;
  p.use();
  p.set("uViewProj", camera.viewProjection());
  p.set("uToSun", lit.toSun);
  p.set("uSunColour", lit.sunColour);
  p.set("uAmbientSky", s.ambientSky.rgb());
  p.set("uAmbientGround", s.ambientGround.rgb());
  p.set("uEye", camera.transform().position());
  p.set("uFogColour", lit.fogColour);
  p.set("uFog", lit.fog);
  p.set("uTexture", kTextureUnit);
  p.set("uShadowMap", kShadowUnit);
  p.set("uShadows", shadows ? 1 : 0);
  if (shadows) {
    p.set("uShadowMatrix", map->samplingMatrix());
    p.set("uShadowStrength", std::clamp(s.shadowStrength, 0.0f, 1.0f));
    // The offset follows the size of a shadow texel in the world: texels of 0.1 units give 0.12.
    // shadeStillPicture() uses the same factor, and the two must stay equal for shadows on the
    // picture and on moving parts to agree.
    p.set("uNormalOffset", map->texelWorld() * 1.2f);
  }
}

// Redraws the kept picture: its own shadow map first, since the shading samples it, then the solid
// still batches, then the sky. Only still casters are in that map; the shadows of moving parts are
// laid over the copy by shadeStillPicture().
void Renderer::drawStillPicture(const Camera& camera, const FrameLight& lit, bool shadows) {
  ShadowMap& map = still_.shadow();
  if (shadows) drawShadowPass(map, stillCasterBatches_);
  still_.bindForDrawing();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The shadow pass left counter-clockwise front faces set, which is wrong for the camera's
  // mirrored view.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  for (ShaderProgram* program : {&meshStill_, &meshPlainStill_, &meshVertexLitStill_})
    setFrameUniforms(*program, camera, lit, shadows, &map);
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, shadows ? map.texture() : 0);
  drawBatches(false, true);
  still_.drawColourOnly(true);  // the sky takes no shadow: its loss stays the cleared 0
  drawSky(camera, lit.toSun, lit.sunColour);
  still_.drawColourOnly(false);
  glFlush();  // the picture is shaded while the frame is set up
}

void Renderer::shadeStillPicture(const Camera& camera, const ShadowMap& now, const glm::vec3& toSun, int width,
                                 int height) {
  // Each moving caster's box and where the sun throws it down to the lowest still caster: a
  // rectangle of the screen its shadow can fall on. The rectangles overlap in a crowd; the
  // stencil (0 where the picture shows, after the moving parts are drawn) lets each pixel of
  // the picture be shaded once.
  const glm::mat4 viewProj = camera.viewProjection();
  const Frustum frustum(viewProj);
  // If no caster stands still, that box is inside out and the lowest point of the moving casters
  // is used.
  const float floor = stillMin_.x <= stillMax_.x ? stillMin_.y : movingMin_.y;
  shadeRects_.clear();
  for (const Candidate& c : candidates_) {
    if (c.still || !c.renderer->castShadows || c.material->transparent()) continue;
    // How far the caster's top lies above the floor. With its centre at height 3, radius 1 and
    // floor 0 the drop is 4, and a sun towards (0.6, 0.8, 0) then throws the shadow along (-3, -4,
    // 0).
    const float drop = std::max(0.0f, c.centre.y + c.radius - floor);
    const glm::vec3 along = toSun.y > 0.05f ? -toSun * (drop / toSun.y) : glm::vec3(0);
    const glm::vec3 lo = glm::min(c.centre, c.centre + along) - c.radius;
    const glm::vec3 hi = glm::max(c.centre, c.centre + along) + c.radius;
    if (!frustum.sees((lo + hi) * 0.5f, glm::length(hi - lo) * 0.5f)) continue;
    glm::vec2 a(1e30f), b(-1e30f);
    // With the sun this low the shadow's length would grow without bound, so the rectangle is not
    // worked out and the whole screen is taken.
    bool behind = toSun.y <= 0.05f;
    for (int i = 0; i < 8 && !behind; ++i) {
      // The three low bits of i choose between the box's two ends on x, y and z, which gives its
      // eight corners.
      const glm::vec4 clip = viewProj * glm::vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1);
      // A corner at or behind the eye has no usable place on the screen. The division below then
      // gives nonsense, but the loop ends and the rectangle is not used.
      behind = clip.w <= 1e-4f;
      a = glm::min(a, glm::vec2(clip) / clip.w);
      b = glm::max(b, glm::vec2(clip) / clip.w);
    }
    if (behind) {  // reaching behind the eye: the whole screen, which covers every other
      shadeRects_.assign(1, glm::vec4(-1, -1, 1, 1));
      break;
    }
    a = glm::max(a, glm::vec2(-1));
    b = glm::min(b, glm::vec2(1));
    // A rectangle wholly off the screen turns inside out when clamped and is dropped here.
    if (a.x < b.x && a.y < b.y) shadeRects_.emplace_back(a.x, a.y, b.x, b.y);
  }
  if (shadeRects_.empty()) return;
  // A pixel (x, y) with depth d lies at clip (2x/w - 1, 2y/h - 1, 2d - 1).
  glm::mat4 pixelToClip(1.0f);
  // At a width of 800, pixel 400 lands at 2 * 400 / 800 - 1 = 0, the middle of the screen.
  pixelToClip[0][0] = 2.0f / float(width);
  pixelToClip[1][1] = 2.0f / float(height);
  pixelToClip[2][2] = 2.0f;
  pixelToClip[3] = glm::vec4(-1, -1, -1, 1);
  glEnable(GL_STENCIL_TEST);
  glStencilMask(0xff);
  glStencilFunc(GL_EQUAL, 0, 0xff);
  // Shading a pixel raises its stencil from 0 to 1, so a second rectangle over the same pixel
  // fails the test and cannot darken it again.
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Multiplies the colour already there by the shader's output and leaves alpha alone: an output
  // of 1 changes nothing, 0.5 halves the colour.
  glBlendFuncSeparate(GL_ZERO, GL_SRC_COLOR, GL_ZERO, GL_ONE);
  stillShade_.use();
  // Read from right to left: pixel and depth to clip space, then back through the camera into the
  // world, where the shadow map can be asked.
  stillShade_.set("uPixelToWorld", glm::inverse(viewProj) * pixelToClip);
  stillShade_.set("uShadowMatrix", now.samplingMatrix());
  stillShade_.set("uNormalOffset", now.texelWorld() * 1.2f);
  stillShade_.set("uEye", camera.transform().position());
  stillShade_.set("uDepth", kTextureUnit);
  stillShade_.set("uShadeLoss", kAtlasUnit);
  stillShade_.set("uShadow", kShadowUnit);
  glActiveTexture(GL_TEXTURE0 + kTextureUnit);
  glBindTexture(GL_TEXTURE_2D, still_.depthTexture());
  glActiveTexture(GL_TEXTURE0 + kAtlasUnit);
  glBindTexture(GL_TEXTURE_2D, still_.shadeLossTexture());
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, now.texture());
  glBindVertexArray(shadeVao_);
  upload(shadeVbo_, shadeCapacity_, shadeRects_.data(), shadeRects_.size() * sizeof(glm::vec4));
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(shadeRects_.size()));
  ++stats_.drawCalls;
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
}

// Draws one camera from start to end. It decides whether the still picture can be used, gathers
// and arranges, draws the still picture and shadow map where needed, and only then binds the
// target, since those passes bind framebuffers of their own.
void Renderer::drawCamera(World& world, Camera& camera, RenderTexture* target, int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  camera.setPixelSize(width, height);
  RenderScene& scene = RenderScene::of(world);
  const RenderSettings& s = scene.settings;
  const Light* light = scene.sun();
  const FrameLight lit = frameLight(scene);
  // The map is made ready only when shadows are wanted, and if that fails the camera is drawn
  // without them.
  const bool shadows = s.shadows && (!light || light->shadows) && shadows_[shadowDrawing_].ensure(s.shadowMapSize);
  ++stats_.cameras;
  ++cameraDraws_;

  // Only a camera that fills its whole picture with the sky behind it, drawn one sample per
  // pixel, keeps a still picture: it is copied in as it is, depth and all.
  const bool mayKeep = keepStillField && !stillBroken_ && !camera.targetTexture() && camera.clear == CameraClear::Sky &&
                       (target ? target->samples() == 1 : screenTakesCopies());
  sinceFlush_ = 0;
  gather(world, camera, shadows, mayKeep);
  StillMode mode = StillMode::Whole;
  StillField::Key key;
  if (mayKeep && !stillNow_.empty()) {
    key.camera = camera.serial();
    key.width = width;
    key.height = height;
    key.viewProj = camera.viewProjection();
    key.toSun = lit.toSun;
    key.sunColour = lit.sunColour;
    key.settings = s;
    // The picture is reused only if no member changed, all are still seen, no part has newly come
    // to rest and the view, light and settings are the same. With 50 members and one newcomer,
    // stillSeen_ is 50 but stillNow_ holds 51, so it is redrawn.
    const bool same = still_.valid() && !stillChanged_ && stillSeen_ == still_.members() &&
                      int(stillNow_.size()) == still_.members() && still_.key() == key;
    mode = same ? StillMode::Reuse : StillMode::Redraw;
    if (!still_.ensure(width, height) || (shadows && !still_.shadow().ensure(s.shadowMapSize))) mode = StillMode::Whole;
    if (mode == StillMode::Redraw && !same) {
      // Each member is marked with the new picture's number, by which gather() recognises it in
      // later frames.
      const uint64_t picture = still_.begin(key, int(stillNow_.size()));
      for (MeshRenderer* r : stillNow_) r->still_.picture = picture;
    }
  }
  // A camera that may not keep a picture leaves this one alone, as it may belong to another.
  if (mayKeep && mode == StillMode::Whole) still_.invalidate();
  arrange(camera, shadows, lit.toSun, s.shadowDistance, mode);
  if (mode == StillMode::Redraw) drawStillPicture(camera, lit, shadows);
  // The map the solid pass samples: this frame's, or the one drawn for this camera the time
  // before, so that this frame's is drawn while the solid pass is set up.
  const ShadowMap* sampled = &shadows_[shadowDrawing_];
  if (shadows) {
    drawShadowPass(shadows_[shadowDrawing_], casterBatches_);
    const ShadowMap& before = shadows_[1 - shadowDrawing_];
    // The older map will do only if the camera draw just before this one was for the same camera
    // and at the same size. Two cameras taking turns do not meet this and use the map just drawn.
    // Beside a still picture the fit must match too, or the shadow edges would not line up.
    if (shadowsAFrameBehind && shadowCamera_ == camera.serial() && shadowDrawnAt_ == cameraDraws_ - 1 &&
        before.size() == sampled->size() && (mode == StillMode::Whole || before.sameFit(*sampled))) {
      sampled = &before;
      glFlush();  // this frame's map starts now
    }
    shadowCamera_ = camera.serial();
    shadowDrawnAt_ = cameraDraws_;
    // The two maps swap roles for the next camera draw; `sampled` was chosen before and still
    // points at the right one.
    shadowDrawing_ = 1 - shadowDrawing_;
  }

  if (target) {
    if (!target->bind()) return;
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  if (mode != StillMode::Whole) {
    if (!still_.copyInto(target ? target->framebuffer() : 0)) {
      log::warn("render: the still picture cannot be copied to the screen; frames are drawn whole from now on");
      stillBroken_ = true;
      still_.invalidate();
    }
    ++(mode == StillMode::Redraw ? stats_.stillDrawn : stats_.stillReused);
    stats_.stillParts += still_.members();
  } else {
    // Depth is cleared in any case, colour only when asked for. With CameraClear::Sky the sky is
    // painted after the solid parts instead.
    GLbitfield clear = GL_DEPTH_BUFFER_BIT;
    if (camera.clear == CameraClear::Colour) {
      glClearColor(camera.clearColour.r, camera.clearColour.g, camera.clearColour.b, camera.clearColour.a);
      clear |= GL_COLOR_BUFFER_BIT;
    }
    glClear(clear);
  }

  const glm::mat4 viewProj = camera.viewProjection();
  const glm::vec3 eye = camera.transform().position();

  // Our cameras look along +Z, which mirrors GL's eye space: front faces turn clockwise.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  for (ShaderProgram* program : {&mesh_, &meshPlain_, &meshVertexLit_}) setFrameUniforms(*program, camera, lit, shadows, sampled);
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, shadows ? sampled->texture() : 0);
  if (mode == StillMode::Whole) {
    drawBatches(false);
    if (camera.clear == CameraClear::Sky) drawSky(camera, lit.toSun, lit.sunColour);
  } else {
    // What moves marks its pixels in the stencil (copied in cleared), so the shadows laid over
    // the picture next leave out the pixels a moving part covers and shades itself.
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xff);
    glStencilFunc(GL_ALWAYS, 1, 0xff);
    // The 1 is written only where the depth test passes, so a moving part hidden behind the
    // picture leaves 0 there and the picture's pixel still takes shadows.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    drawBatches(false);
    glDisable(GL_STENCIL_TEST);
    if (shadows) shadeStillPicture(camera, *sampled, lit.toSun, width, height);
  }
  glEnable(GL_BLEND);
  blend(false);
  // See-through parts are tested against the solid depths but write none, so that they do not hide
  // each other.
  glDepthMask(GL_FALSE);
  drawBatches(true);

  // Effects: no culling, no depth writes.
  glDisable(GL_CULL_FACE);
  BillboardAtlas& atlas = BillboardAtlas::shared();
  // build() works with the atlas, so the atlas's pixels and version are read only afterwards, when
  // its texture is bound below.
  effects_.build(scene, camera, atlas);
  ribbon_.use();
  ribbon_.set("uViewProj", viewProj);
  ribbon_.set("uEye", eye);
  ribbon_.set("uFogColour", lit.fogColour);
  ribbon_.set("uFog", lit.fog);
  drawRibbons(effects_.ribbons, false);
  drawRibbons(effects_.glowRibbons, true);

  billboard_.use();
  billboard_.set("uViewProj", viewProj);
  billboard_.set("uRight", camera.transform().right());
  billboard_.set("uUp", camera.transform().up());
  billboard_.set("uEye", eye);
  billboard_.set("uFogColour", lit.fogColour);
  billboard_.set("uFog", lit.fog);
  billboard_.set("uAtlas", kAtlasUnit);
  glActiveTexture(GL_TEXTURE0 + kAtlasUnit);
  glBindTexture(GL_TEXTURE_2D, gpu_.alphaTexture(kAtlasKey, atlas.pixels().data(), atlas.width(), atlas.height(), atlas.version()));
  drawBillboards(effects_.alpha, false, true);
  drawBillboards(effects_.additive, true, true);
  billboard_.set("uFog", glm::vec3(0));  // what sits on top stays readable
  drawBillboards(effects_.onTop, false, false);

  // The effects switched depth writing off, and the last billboards may have switched off the
  // test; both are put back for whatever draws next.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  // Comes last so that the effects are in the resolved picture as well.
  if (target) target->resolve();
}

}  // namespace lh
