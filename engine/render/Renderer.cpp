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
    capacity = std::max(bytes, capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_DYNAMIC_DRAW);
  } else {
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_DYNAMIC_DRAW);
  }
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
}

struct Frustum {
  glm::vec4 planes[6];
  explicit Frustum(const glm::mat4& m) {
    auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    planes[0] = row(3) + row(0);
    planes[1] = row(3) - row(0);
    planes[2] = row(3) + row(1);
    planes[3] = row(3) - row(1);
    planes[4] = row(3) + row(2);
    planes[5] = row(3) - row(2);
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
  if (additive)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void* attribOffset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

template <class I>
I rowsOf(const glm::mat4& m) {
  return {glm::vec4(m[0][0], m[1][0], m[2][0], m[3][0]), glm::vec4(m[0][1], m[1][1], m[2][1], m[3][1]),
          glm::vec4(m[0][2], m[1][2], m[2][2], m[3][2])};
}

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
  if (!context_ || context_ != SDL_GL_GetCurrentContext()) return;  // the context took them along
  unsigned buffers[] = {instanceVbo_, casterVbo_, quadVbo_, billboardVbo_, ribbonVbo_};
  glDeleteBuffers(5, buffers);
  unsigned arrays[] = {billboardVao_, ribbonVao_, emptyVao_};
  glDeleteVertexArrays(3, arrays);
  glDeleteTextures(1, &whiteTexture_);
}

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
  const std::string meshVertex = mesh("", shaders::kMeshVertex), meshFragment = mesh("", shaders::kMeshFragment);
  const std::string plainFragment = mesh("#define PLAIN_LIT\n", shaders::kMeshFragment);
  const std::string vertexLitVertex = mesh("#define VERTEX_LIT\n", shaders::kMeshVertex);
  const std::string vertexLitFragment = mesh("#define VERTEX_LIT\n", shaders::kMeshFragment);
  const std::string billboardFragment = withFog("", shaders::kBillboardFragment);
  const std::string ribbonFragment = withFog("", shaders::kRibbonFragment);
  if (!mesh_.build("mesh", meshVertex.c_str(), meshFragment.c_str(), &err) ||
      !meshPlain_.build("mesh (plain)", meshVertex.c_str(), plainFragment.c_str(), &err) ||
      !meshVertexLit_.build("mesh (lit at the vertices)", vertexLitVertex.c_str(), vertexLitFragment.c_str(), &err) ||
      !depth_.build("depth", shaders::kDepthVertex, shaders::kDepthFragment, &err) ||
      !sky_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment, &err) ||
      !billboard_.build("billboard", shaders::kBillboardVertex, billboardFragment.c_str(), &err) ||
      !ribbon_.build("ribbon", shaders::kRibbonVertex, ribbonFragment.c_str(), &err)) {
    if (error) *error = "shader: " + err;
    return false;
  }
  glGenBuffers(1, &instanceVbo_);
  glGenBuffers(1, &casterVbo_);
  glGenVertexArrays(1, &emptyVao_);

  // Billboards: a unit quad's corners, the instances beside them.
  const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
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
  glBindVertexArray(0);

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  ready_ = true;
  return true;
}

void Renderer::renderFrame(World& world, int screenWidth, int screenHeight) {
  stats_ = {};
  if (!ready_) return;
  if (context_ != SDL_GL_GetCurrentContext()) {
    log::error("render: the renderer's GL context is not current; nothing drawn");
    return;
  }
  RenderScene& scene = RenderScene::of(world);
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

void Renderer::pruneBatches() {
  // Batches whose mesh and material pair has not been drawn for a while are dropped.
  for (Batch& b : batches_)
    if (b.idleFrames > 300) b.mesh = nullptr;
  batches_.erase(std::remove_if(batches_.begin(), batches_.end(), [](const Batch& b) { return !b.mesh; }), batches_.end());
  batchIndex_.clear();
  for (size_t i = 0; i < batches_.size(); ++i) batchIndex_[{batches_[i].mesh, batches_[i].material}] = i;
  casterBatches_.erase(std::remove_if(casterBatches_.begin(), casterBatches_.end(), [](const CasterBatch& b) { return b.idleFrames > 300; }),
                       casterBatches_.end());
  casterIndex_.clear();
  for (size_t i = 0; i < casterBatches_.size(); ++i) casterIndex_[casterBatches_[i].proxy] = i;
}

void Renderer::collect(World& world, const Camera& camera, bool shadows, const glm::vec3& toSun, float shadowDistance) {
  RenderScene& scene = RenderScene::of(world);
  const Frustum frustum(camera.viewProjection());
  const glm::vec3 eye = camera.transform().position();
  candidates_.clear();
  glm::vec3 casterMin(1e30f), casterMax(-1e30f);
  // Renderers and their objects lie scattered over the heap, and with thousands of parts the
  // misses cost more than the work: each is asked for a few renderers ahead.
  const std::vector<MeshRenderer*>& renderers = scene.meshRenderers.items();
  const size_t count = renderers.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + 8 < count) __builtin_prefetch(renderers[i + 8]);
    if (i + 4 < count) {  // the object holds the layer and the transform with its matrix
      const char* object = reinterpret_cast<const char*>(&renderers[i + 4]->gameObject());
      for (size_t at = 0; at < sizeof(GameObject); at += 64) __builtin_prefetch(object + at);
    }
    const MeshRenderer* r = renderers[i];
    if (!r->mesh || !((camera.cullingMask >> (r->gameObject().layer() & 31)) & 1u)) continue;
    const Material* m = r->drawMaterial();
    if (!m) continue;
    const glm::mat4& model = r->transform().localToWorld();
    const float scale = std::sqrt(std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                                            glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                                            glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))}));
    Candidate c{r, m, model, glm::vec3(model * glm::vec4(r->mesh->boundsCentre(), 1)), r->mesh->boundsRadius() * scale, false};
    c.visible = frustum.sees(c.centre, c.radius);
    if (!c.visible && !r->shadowOnly) ++stats_.culled;
    if (r->shadowOnly && !(shadows && r->castShadows)) continue;
    if (shadows && r->castShadows && !m->transparent()) {
      casterMin = glm::min(casterMin, c.centre - c.radius);
      casterMax = glm::max(casterMax, c.centre + c.radius);
    }
    candidates_.push_back(c);
  }
  ShadowMap& shadow = shadows_[shadowDrawing_];
  if (shadows) shadow.fit(camera, toSun, shadowDistance, casterMin, casterMax);

  for (Batch& b : batches_) {
    b.instances.clear();
    b.farthest = 0;
    b.largest = 0;
    ++b.idleFrames;
  }
  for (CasterBatch& b : casterBatches_) {
    b.models.clear();
    ++b.idleFrames;
  }
  for (const Candidate& c : candidates_) {
    const bool casts = shadows && c.renderer->castShadows && !c.material->transparent() && shadow.reaches(c.centre, c.radius);
    if (casts) {
      const Mesh* proxy = &c.renderer->mesh->shadowProxy();
      auto ci = casterIndex_.find(proxy);
      if (ci == casterIndex_.end()) {
        ci = casterIndex_.emplace(proxy, casterBatches_.size()).first;
        casterBatches_.emplace_back();
      }
      CasterBatch& cb = casterBatches_[ci->second];
      cb.proxy = proxy;
      cb.idleFrames = 0;
      cb.models.push_back(rowsOf<Instance>(c.model));
    }
    if (!c.visible || c.renderer->shadowOnly) continue;
    const BatchKey key{c.renderer->mesh.get(), c.material};
    auto it = batchIndex_.find(key);
    if (it == batchIndex_.end()) {
      it = batchIndex_.emplace(key, batches_.size()).first;
      batches_.emplace_back();
    }
    Batch& b = batches_[it->second];
    b.mesh = key.mesh;
    b.material = key.material;
    b.idleFrames = 0;
    b.instances.push_back(rowsOf<Instance>(c.model));
    b.farthest = std::max(b.farthest, glm::distance(eye, c.centre));
    b.largest = std::max(b.largest, c.radius);
  }

  // Solid batches grouped by material, then see-through ones far to near.
  order_.clear();
  for (size_t i = 0; i < batches_.size(); ++i)
    if (!batches_[i].instances.empty()) {
      order_.push_back(i);
      batches_[i].program = &programFor(batches_[i]);
    }
  std::sort(order_.begin(), order_.end(), [&](size_t a, size_t b) {
    const Batch& x = batches_[a];
    const Batch& y = batches_[b];
    const bool tx = x.material->transparent(), ty = y.material->transparent();
    if (tx != ty) return !tx;
    if (tx) return x.farthest > y.farthest;
    if (x.program != y.program) return programRank(x.program) < programRank(y.program);  // few switches of program
    if (x.material != y.material) return x.material->serial() < y.material->serial();
    return x.mesh->serial() < y.mesh->serial();
  });
  upload_.clear();
  casterUpload_.clear();
  batchFirst_.assign(batches_.size(), 0);
  for (size_t i : order_) {
    batchFirst_[i] = upload_.size();
    upload_.insert(upload_.end(), batches_[i].instances.begin(), batches_[i].instances.end());
  }
  for (CasterBatch& cb : casterBatches_) {
    cb.first = casterUpload_.size();
    casterUpload_.insert(casterUpload_.end(), cb.models.begin(), cb.models.end());
  }
  upload(instanceVbo_, instanceCapacity_, upload_.data(), upload_.size() * sizeof(Instance));
  if (shadows) upload(casterVbo_, casterCapacity_, casterUpload_.data(), casterUpload_.size() * sizeof(Instance));
}

void Renderer::handOver(int64_t triangles) {
  sinceFlush_ += triangles;
  if (sinceFlush_ < kHandOverTriangles) return;
  glFlush();
  sinceFlush_ = 0;
}

void Renderer::setInstancePointers(unsigned vbo, size_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  const size_t base = first * sizeof(Instance);
  for (unsigned k = 0; k < 3; ++k)
    glVertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), attribOffset(base + k * 16));
}

void Renderer::drawShadowPass() {
  const ShadowMap& shadow = shadows_[shadowDrawing_];
  glBindFramebuffer(GL_FRAMEBUFFER, shadow.framebuffer());
  glViewport(0, 0, shadow.size(), shadow.size());
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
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
    for (const CasterBatch& b : casterBatches_) {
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
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  sky_.use();
  const glm::mat4 proj = camera.projectionMatrix();
  sky_.set("uEyeToWorld", glm::mat3(glm::inverse(camera.viewMatrix())));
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

void Renderer::drawBatches(bool transparent) {
  // Batches come grouped by program, then by material: each is set once per group, since
  // every change of state costs a software renderer a new look at its pipeline.
  const Material* current = nullptr;
  ShaderProgram* program = nullptr;
  for (size_t i : order_) {
    const Batch& b = batches_[i];
    if (b.instances.empty() || b.material->transparent() != transparent) continue;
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

ShaderProgram& Renderer::programFor(const Batch& b) {
  const Material& m = *b.material;
  if (m.texture() || m.unlit()) return mesh_;
  return b.largest <= kVertexLitRadius ? meshVertexLit_ : meshPlain_;
}

// Large surfaces first (the ground, the scenery), small parts last: the pixel threads get
// the big shading jobs in the first part handed over, while the crowd is still being set up.
int Renderer::programRank(const ShaderProgram* p) const { return p == &meshPlain_ ? 0 : p == &mesh_ ? 1 : 2; }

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
  stats_.ribbonTriangles += int(verts.size() / 3);
}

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

void Renderer::drawCamera(World& world, Camera& camera, RenderTexture* target, int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  camera.setPixelSize(width, height);
  RenderScene& scene = RenderScene::of(world);
  const RenderSettings& s = scene.settings;
  const Light* light = scene.sun();
  const glm::vec3 toSun = -(light ? light->direction() : glm::normalize(s.sunDirection));
  const glm::vec3 sunColour = light ? light->colour.rgb() * light->intensity : s.sunColour.rgb() * s.sunIntensity;
  const bool shadows = s.shadows && (!light || light->shadows) && shadows_[shadowDrawing_].ensure(s.shadowMapSize);
  ++stats_.cameras;
  ++cameraDraws_;

  sinceFlush_ = 0;
  collect(world, camera, shadows, toSun, s.shadowDistance);
  // The map the solid pass samples: this frame's, or the one drawn for this camera the time
  // before, so that this frame's is drawn while the solid pass is set up.
  const ShadowMap* sampled = &shadows_[shadowDrawing_];
  if (shadows) {
    drawShadowPass();
    const ShadowMap& before = shadows_[1 - shadowDrawing_];
    if (shadowsAFrameBehind && shadowCamera_ == camera.serial() && shadowDrawnAt_ == cameraDraws_ - 1 &&
        before.size() == sampled->size()) {
      sampled = &before;
      glFlush();  // this frame's map starts now
    }
    shadowCamera_ = camera.serial();
    shadowDrawnAt_ = cameraDraws_;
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
  GLbitfield clear = GL_DEPTH_BUFFER_BIT;
  if (camera.clear == CameraClear::Colour) {
    glClearColor(camera.clearColour.r, camera.clearColour.g, camera.clearColour.b, camera.clearColour.a);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  glClear(clear);

  const glm::mat4 viewProj = camera.viewProjection();
  const glm::vec3 eye = camera.transform().position();
  const glm::vec3 fog = s.fog ? glm::vec3(s.fogStart, 1.0f / std::max(0.01f, s.fogEnd - s.fogStart), std::clamp(s.fogMax, 0.0f, 1.0f))
                              : glm::vec3(0, 0, 0);
  const glm::vec3 fogColour = s.skyHorizon.rgb();

  // Our cameras look along +Z, which mirrors GL's eye space: front faces turn clockwise.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  for (ShaderProgram* program : {&mesh_, &meshPlain_, &meshVertexLit_}) {
    ShaderProgram& p = *program;
    p.use();
    p.set("uViewProj", viewProj);
    p.set("uToSun", toSun);
    p.set("uSunColour", sunColour);
    p.set("uAmbientSky", s.ambientSky.rgb());
    p.set("uAmbientGround", s.ambientGround.rgb());
    p.set("uEye", eye);
    p.set("uFogColour", fogColour);
    p.set("uFog", fog);
    p.set("uTexture", kTextureUnit);
    p.set("uShadowMap", kShadowUnit);
    p.set("uShadows", shadows ? 1 : 0);
    if (shadows) {
      p.set("uShadowMatrix", sampled->samplingMatrix());
      p.set("uShadowStrength", std::clamp(s.shadowStrength, 0.0f, 1.0f));
      p.set("uNormalOffset", sampled->texelWorld() * 1.2f);
    }
  }
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, shadows ? sampled->texture() : 0);
  drawBatches(false);
  if (camera.clear == CameraClear::Sky) drawSky(camera, toSun, sunColour);
  glEnable(GL_BLEND);
  blend(false);
  glDepthMask(GL_FALSE);
  drawBatches(true);

  // Effects: no culling, no depth writes.
  glDisable(GL_CULL_FACE);
  BillboardAtlas& atlas = BillboardAtlas::shared();
  effects_.build(scene, camera, atlas);
  ribbon_.use();
  ribbon_.set("uViewProj", viewProj);
  ribbon_.set("uEye", eye);
  ribbon_.set("uFogColour", fogColour);
  ribbon_.set("uFog", fog);
  drawRibbons(effects_.ribbons, false);
  drawRibbons(effects_.glowRibbons, true);

  billboard_.use();
  billboard_.set("uViewProj", viewProj);
  billboard_.set("uRight", camera.transform().right());
  billboard_.set("uUp", camera.transform().up());
  billboard_.set("uEye", eye);
  billboard_.set("uFogColour", fogColour);
  billboard_.set("uFog", fog);
  billboard_.set("uAtlas", kAtlasUnit);
  glActiveTexture(GL_TEXTURE0 + kAtlasUnit);
  glBindTexture(GL_TEXTURE_2D, gpu_.alphaTexture(kAtlasKey, atlas.pixels().data(), atlas.width(), atlas.height(), atlas.version()));
  drawBillboards(effects_.alpha, false, true);
  drawBillboards(effects_.additive, true, true);
  billboard_.set("uFog", glm::vec3(0));  // what sits on top stays readable
  drawBillboards(effects_.onTop, false, false);

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  if (target) target->resolve();
}

}  // namespace lh
