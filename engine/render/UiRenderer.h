#pragma once
// UiRenderer: draws the interface's draw list over the picture already in the bound
// framebuffer: rounded panels with soft shadows, sprites and render textures, pie fills,
// texts from the glyph atlas, each cut to its clip rectangle. One shader does it all, built
// for the kinds of box each run holds; the list becomes one vertex upload and a draw per run
// of quads that share a texture and clip.
// Needs a current GL 3.3 core (or GLES 3.0) context; one UiRenderer belongs to one context.
//
// In the window loop, as a layer drawn ahead of the world and laid over it afterwards:
//   options.beforeRender = [&](lh::Renderer&, int w, int h) { ui.drawLayer(world, w, h); };
//   options.afterRender = [&](lh::Renderer&, int w, int h) { ui.compositeLayer(world, w, h); };
// Screenshots with the interface: renderScreenshotWithUi (Screenshot.h).

#include "engine/render/GpuCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/ui/UiRect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lh {

class FontMetrics;
class Picture;
class RenderTexture;
class UiDrawList;
struct UiGlyphRun;
struct UiQuad;
class World;

// What the last draw cost.
struct UiRenderStats {
  int drawCalls = 0;
  int quads = 0;   // panels and shadows
  int glyphs = 0;  // glyph quads, outline and shadow passes included
  // Of the layer (drawLayer): the pixels drawn afresh, in whole tiles; 0 when the interface
  // looks as it did and the layer was kept as it stood.
  int64_t redrawnPixels = 0;
};

class UiRenderer {
 public:
  // The kinds of box, as bits: the shader is built for the kinds a run holds.
  static constexpr unsigned kPanel = 1, kTextured = 2, kGlyph = 4, kShadow = 8, kPie = 16, kAllKinds = 31;

  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Compiles the shader in the current context; false (with the reason) when it cannot.
  bool init(std::string* error = nullptr);
  bool ready() const { return ready_; }

  // Draws the list over the bound framebuffer of `width` x `height` pixels. A list laid out
  // for another screen size is stretched to fit.
  void draw(const UiDrawList& list, int width, int height);
  // Lays the world's interface out for this size (font metrics and screen size, see attach),
  // builds its list and draws it. False, drawing nothing, when the world has no canvas.
  bool drawWorld(World& world, int width, int height);

  // The interface as a layer of its own. drawLayer draws the world's interface into a
  // see-through picture before the world is drawn; compositeLayer lays it over whatever is
  // bound afterwards. A software renderer then shades the interface's pixels while it is
  // still setting up the world, instead of after it, and the lay-over is one cheap pass.
  // The layer keeps its pixels from frame to frame: only the tiles where some box, glyph or
  // picture differs from the last layer are cleared and drawn again, and a screen that did
  // not change costs no shading at all. Pictures that a camera draws into (previews) count as
  // changed every frame.
  // drawLayer is false, drawing nothing, when the world has no canvas or the layer cannot be
  // made; compositeLayer then draws the interface straight over the bound picture instead
  // (drawWorld), as it does when no layer was drawn since the last lay-over.
  bool drawLayer(World& world, int width, int height);
  void compositeLayer(World& world, int width, int height);

  // Where sprite pictures come from (also textures named with no handle), in place of the
  // shared SpriteLibrary (whose sprites may be regions of an atlas); an unknown name draws
  // the quad as a plain colour.
  void setSpriteLookup(std::function<const Picture*(std::string_view)> lookup) { sprites_ = std::move(lookup); }

  const UiRenderStats& stats() const { return stats_; }

  // Makes the world's interface measure texts with the font drawn here and lays it out on a
  // screen of this many pixels.
  static void attach(World& world, int width, int height);
  // The font metrics of the drawn font (valid for the run).
  static const FontMetrics& fontMetrics();
  // A UiRenderer for the current GL context, made on first use; null when it cannot start.
  static UiRenderer* forCurrentContext();

 private:
  struct Vertex {
    float x, y;            // screen pixels
    float lx, ly;          // pixels from the box's centre, unrotated
    float u, v;
    float r, g, b, a;      // straight alpha
    float shape[4];
    float extra[4];
  };
  // Pixels, top-left origin, y down, end exclusive.
  struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  struct Batch {
    size_t first = 0, count = 0;  // vertices
    unsigned texture = 0;         // 0 = none needed
    UiRect clip;
    unsigned kinds = 0;           // of box it holds (kPanel...)
    bool live = false;            // its texture is a render target, drawn into every frame
    PixelRect bounds;             // around its boxes (set by lookOfTiles, for the layer)
  };

  // Turns the list into vertices_ and batches_ (no drawing). The framebuffers bound before
  // are bound again after (sprites drawn on first use may render pictures of their own).
  void build(const UiDrawList& list);
  // Draws batches_ over the bound framebuffer, each cut to its clip and to each of `limits`
  // (the whole screen when there are none).
  void submit(glm::vec2 laidOut, int width, int height, const std::vector<PixelRect>& limits);
  void addQuad(const UiQuad& q);
  void addRun(const UiDrawList& list, const UiGlyphRun& run);
  // Two triangles of a box `size` about `centre` turned by `rotation`; `grow` pixels of
  // margin for the soft edge. `part` (x0, y0, x1, y1 in pixels from the centre, unrotated)
  // draws only that piece of it, shaded as the whole box would be there.
  void pushBox(glm::vec2 centre, glm::vec2 size, float rotation, float grow, glm::vec4 uv, glm::vec4 colour,
               const float shape[4], const float extra[4], unsigned texture, const UiRect& clip,
               const glm::vec4* part = nullptr);
  // A quad's soft shadow; around the hole its own opaque panel hides, when it has one.
  void addShadow(const UiQuad& q, float radius);
  // The quad's texture (0 = none); `uv` comes in across the sprite and leaves in the texture.
  unsigned textureFor(const UiQuad& q, bool* flip, glm::vec4* uv);

  // The shader built for these kinds of box, made on first use; the build for every kind when
  // that fails.
  ShaderProgram& programFor(unsigned kinds);
  static std::unique_ptr<ShaderProgram> buildFor(unsigned kinds, std::string* error);  // null when it fails
  // What each layer tile shows this frame (tileLooks_): a hash of every box that touches it,
  // in drawing order, with its batch's texture, clip and shader; 0 for a tile nothing touches.
  void lookOfTiles(int width, int height);
  // The rectangles around the tiles whose look differs from the layer's (dirtyRects_).
  void findDirtyRects(int width, int height);
  // The rectangles around the layer's tiles that this frame's boxes touch (layerCover_).
  void coverLayer(int width, int height);

  bool ready_ = false;
  std::unique_ptr<ShaderProgram> programs_[kAllKinds + 1];
  uint32_t failedKinds_ = 0;  // bit k: the build for kinds k failed
  GpuCache gpu_;
  unsigned vao_ = 0, vbo_ = 0;
  size_t vboCapacity_ = 0;  // vertices
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  // The layer and the rectangles (clip-space corners, two triangles each) around the tiles
  // its boxes touch: the lay-over leaves the open middle of the screen alone.
  static constexpr int kLayerTile = 16;  // pixels: finer tiles shade and lay over less beyond the boxes
  std::unique_ptr<RenderTexture> layer_;
  std::unique_ptr<ShaderProgram> layerProgram_;
  unsigned layerVao_ = 0, layerVbo_ = 0;
  std::vector<glm::vec2> layerCover_;
  bool layerDrawn_ = false;  // since the last lay-over
  // The look of each tile (rows from the top) this frame, and the one the layer holds;
  // layerLooks_ is empty while the layer's pixels are unknown (new, resized, a draw failed).
  std::vector<uint64_t> tileLooks_, layerLooks_;
  std::vector<PixelRect> dirtyRects_;
  std::vector<size_t> openAbove_, openHere_;  // dirtyRects_ that end on the row above / this row
  uint64_t layerFrame_ = 0;  // layers drawn, so live pictures never look the same twice
  std::function<const Picture*(std::string_view)> sprites_;
  UiRenderStats stats_;
  void* context_ = nullptr;
};

}  // namespace lh
