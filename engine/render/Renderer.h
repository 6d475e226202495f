#pragma once
// Renderer: draws a world through its cameras with OpenGL. Needs a current GL 3.3 core (or
// GLES 3.0) context, made by a Window or an offscreen GraphicsContext.
//
// A frame for one camera: the sun's shadow map (low-segment stand-ins of every caster the
// sun can bring into view), the sky gradient, solid meshes, see-through meshes far to
// near, ribbons (lines, trails), then billboards (particles; bars and texts on top).
// Meshes are drawn instanced, one draw per mesh and material, so the cost follows the
// number of triangles, not of objects. The frame is handed to the driver in parts of a few
// thousand triangles, so a software renderer shades one part while it sets up the next.
//
// With keepStillField, a screen camera that holds still starts its frame from a copy of what
// stood still last time (see StillField) and draws only what moves over it.

#include "engine/render/EffectBatcher.h"
#include "engine/render/GpuCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/StillField.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace lh {

class Camera;
class Material;
class Mesh;
class MeshRenderer;
class RenderTexture;
class RenderScene;
class World;

// What the last frame cost; summed over its cameras.
struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  int meshInstances = 0;      // mesh renderers drawn in the main pass
  int64_t triangles = 0;      // main pass, meshes only
  int64_t shadowTriangles = 0;
  int billboards = 0;
  int ribbonTriangles = 0;
  int culled = 0;             // mesh renderers outside the camera's view
  int stillDrawn = 0;         // cameras whose still picture was drawn (again) this frame
  int stillReused = 0;        // cameras that started from their still picture as it was
  int stillParts = 0;         // mesh renderers in those pictures
};

class Renderer {
 public:
  // Solid parts up to this bounding radius (world units) with lit, untextured materials are
  // lit at their vertices; they cast the sun's shadow but take none.
  static constexpr float kVertexLitRadius = 1.0f;

  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Compiles the shaders in the current context; false (with the reason) when it cannot.
  bool init(std::string* error = nullptr);
  bool ready() const { return ready_; }

  // Every enabled camera, lowest depth first: those with a target texture into it, the
  // rest onto the screen (the default framebuffer of `screenWidth` x `screenHeight`
  // pixels). With no screen camera the screen shows the sky.
  void renderFrame(World& world, int screenWidth, int screenHeight);
  // One camera into `target` (null: the screen of the given size); stats() then tell of it alone.
  void renderCamera(World& world, Camera& camera, RenderTexture* target, int width, int height);

  const RenderStats& stats() const { return stats_; }  // of the last renderFrame or renderCamera

  // When true, a camera drawn twice in a row samples the shadow map drawn for it the time
  // before (the sun's shadows run a frame behind), while this frame's map is drawn beside
  // it: the solid pass then never waits for the map to be finished. Windows draw so; a
  // single picture (false, the default) waits and shows its own frame's shadows.
  bool shadowsAFrameBehind = false;

  // When true, a camera that draws to the screen (or to a picture handed to renderCamera)
  // keeps what stands still in its view as a picture of its own and starts each frame from
  // it, as long as the camera, the picture's size and the scene's look stay the same. Windows
  // and the render benchmark draw so; single pictures (false, the default) are drawn whole.
  bool keepStillField = false;

 private:
  // An affine model matrix as three rows: 12 floats per drawn part.
  struct Instance {
    glm::vec4 row0, row1, row2;
  };
  struct Batch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    bool still = false;  // drawn into the still picture, not onto the frame
    std::vector<Instance> instances;
    float farthest = 0;   // of its instances from the eye (see-through ordering)
    float largest = 0;    // bounding radius of its largest instance, in world units
    ShaderProgram* program = nullptr;  // this frame's (programFor)
    int idleFrames = 0;
  };
  struct BatchKey {
    const Mesh* mesh;
    const Material* material;
    bool still;
    bool operator==(const BatchKey& o) const { return mesh == o.mesh && material == o.material && still == o.still; }
  };
  struct BatchKeyHash {
    size_t operator()(const BatchKey& k) const {
      return (std::hash<const void*>()(k.mesh) * 31 ^ std::hash<const void*>()(k.material)) + (k.still ? 1 : 0);
    }
  };
  // Shadow casters go by mesh alone: the depth pass needs no material.
  struct CasterBatch {
    const Mesh* proxy = nullptr;
    std::vector<Instance> models;
    size_t first = 0;  // in the caster buffer
    int idleFrames = 0;
  };
  // How a camera's frame is drawn: whole, or from its still picture (drawn again first, or
  // as it was).
  enum class StillMode { Whole, Redraw, Reuse };
  struct Candidate {
    MeshRenderer* renderer;
    const Material* material;
    glm::mat4 model;
    glm::vec3 centre;
    float radius;
    bool visible;
    bool still;  // has looked the same long enough to be in the still picture
  };

  void drawCamera(World& world, Camera& camera, RenderTexture* target, int width, int height);
  // Gathers the parts the camera may draw or that may cast into its view; with `still`, also
  // which of them stand still and whether the still picture holds exactly those.
  void gather(World& world, const Camera& camera, bool shadows, bool still);
  // Fits the sun's maps and sorts the gathered parts into batches for the mode.
  void arrange(const Camera& camera, bool shadows, const glm::vec3& toSun, float shadowDistance, StillMode mode);
  void addCaster(std::vector<CasterBatch>& batches, std::unordered_map<const Mesh*, size_t>& index, const Candidate& c);
  void drawShadowPass(const ShadowMap& map, const std::vector<CasterBatch>& batches);
  // The scene's sun and fog for one frame, worked out once and handed to every pass.
  struct FrameLight {
    glm::vec3 toSun, sunColour;
    glm::vec3 fog;  // start, 1 / length, most (0 = none), as the shaders take it
    glm::vec3 fogColour;
  };
  static FrameLight frameLight(const RenderScene& scene);
  void setFrameUniforms(ShaderProgram& p, const Camera& camera, const FrameLight& lit, bool shadows, const ShadowMap* map);
  // Draws the still parts and the sky into the still picture, lit by the still casters' map.
  void drawStillPicture(const Camera& camera, const FrameLight& lit, bool shadows);
  // Over the copied picture: the moving casters' shadows on still surfaces, inside their
  // footprints on the screen.
  void shadeStillPicture(const Camera& camera, const ShadowMap& now, const glm::vec3& toSun, int width, int height);
  // The program for a batch: for lit, untextured materials the plain one, or the one lit at
  // the vertices when every instance is a small part.
  ShaderProgram& programFor(const Batch& b);
  int programRank(const ShaderProgram* p) const;  // the solid pass's order of programs
  void setMaterial(ShaderProgram& program, const Material& m);
  void drawBatches(bool transparent, bool still = false);
  void drawSky(const Camera& camera, const glm::vec3& toSun, const glm::vec3& sunColour);
  void drawRibbons(const std::vector<RibbonVertex>& verts, bool additive);
  void drawBillboards(const std::vector<BillboardInstance>& items, bool additive, bool depthTest);
  // Points the instance rows (locations 3-5) of the bound vertex array at `vbo`, from the
  // instance `firstInstance` on.
  void setInstancePointers(unsigned vbo, size_t firstInstance);
  // Counts what was just handed to the driver and flushes once enough has gathered.
  void handOver(int64_t triangles);
  void pruneBatches();
  // Whether the screen's depth is of the still picture's format with one sample per pixel,
  // so the picture can be copied onto it (asked of the driver once).
  bool screenTakesCopies();

  bool ready_ = false;
  ShaderProgram mesh_, meshPlain_, meshVertexLit_, depth_, sky_, billboard_, ribbon_;
  ShaderProgram meshStill_, meshPlainStill_, meshVertexLitStill_, stillShade_;  // the still picture's
  GpuCache gpu_;
  // The sun's depth pictures, drawn in turn (see shadowsAFrameBehind).
  ShadowMap shadows_[2];
  int shadowDrawing_ = 0;         // the one this frame draws into
  uint64_t shadowCamera_ = 0;     // serial of the camera the other one was drawn for
  int64_t shadowDrawnAt_ = -2;    // ... at this count of camera draws
  int64_t cameraDraws_ = 0;
  EffectBatcher effects_;
  std::vector<Batch> batches_;
  std::unordered_map<BatchKey, size_t, BatchKeyHash> batchIndex_;
  std::vector<size_t> order_;  // batches with instances, in drawing order
  std::vector<Candidate> candidates_;
  std::vector<Camera*> cameras_;
  std::vector<Instance> upload_;
  std::vector<Instance> casterUpload_;
  std::vector<size_t> batchFirst_;
  std::vector<CasterBatch> casterBatches_;
  int64_t sinceFlush_ = 0;  // triangles handed over since the last flush
  std::unordered_map<const Mesh*, size_t> casterIndex_;
  // The still picture of the camera that last kept one, and what this frame found.
  StillField still_;
  std::vector<MeshRenderer*> stillNow_;   // parts standing still this frame
  int stillSeen_ = 0;                     // of them, those in the picture
  bool stillChanged_ = false;             // a part in the picture changed or left
  bool stillBroken_ = false;              // the driver cannot copy it: frames are drawn whole
  int screenCopies_ = -1;                 // screenTakesCopies, once known (-1: not yet)
  glm::vec3 stillMin_{0}, stillMax_{0};   // bounds of the still casters
  glm::vec3 movingMin_{0}, movingMax_{0}; // ... and of the moving ones
  std::vector<CasterBatch> stillCasterBatches_;
  std::unordered_map<const Mesh*, size_t> stillCasterIndex_;
  unsigned instanceVbo_ = 0, casterVbo_ = 0, quadVbo_ = 0, billboardVao_ = 0, billboardVbo_ = 0;
  unsigned ribbonVao_ = 0, ribbonVbo_ = 0, emptyVao_ = 0, whiteTexture_ = 0, shadeVao_ = 0, shadeVbo_ = 0;
  std::vector<glm::vec4> shadeRects_;  // clip-space rectangles the moving casters' shadows can fall in
  size_t shadeCapacity_ = 0;
  size_t instanceCapacity_ = 0, casterCapacity_ = 0, billboardCapacity_ = 0, ribbonCapacity_ = 0;
  bool shadowsThisFrame_ = false;
  RenderStats stats_;
  int64_t frames_ = 0;
  void* context_ = nullptr;
};

}  // namespace lh
