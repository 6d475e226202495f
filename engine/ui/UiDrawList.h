#pragma once
// UiDrawList: everything the interface wants drawn this frame, in drawing order (back to
// front), for the renderer to turn into triangles. Built by UiSystem::buildDrawList; the
// vectors keep their capacity from frame to frame, so a steady screen allocates nothing.
//
// All positions and sizes are screen pixels, top-left origin, y down. Colours are straight
// (not premultiplied) RGBA, 0..1, with the canvas groups' opacity already applied.

#include "engine/ui/UiRect.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace lh {

// What fills a quad.
enum class UiQuadSource : uint8_t {
  Colour,   // a plain (possibly rounded) rectangle
  Sprite,   // the named sprite, tinted by the colour
  Texture,  // a texture handle (a render target), or a named one when the handle is 0
};

// One rectangle: a panel, an icon, a bar, a picture.
struct UiQuad {
  glm::vec2 centre{0};    // pixels
  glm::vec2 size{0};      // pixels, before rotation
  float rotation = 0;     // radians about the centre, clockwise on screen
  glm::vec4 colour{1};
  UiQuadSource source = UiQuadSource::Colour;
  std::string_view sprite;  // sprite or texture name; valid until the interface next changes (use it this frame)
  uint32_t texture = 0;     // renderer's texture handle (Texture source)
  glm::vec4 uv{0, 0, 1, 1}; // u0, v0, u1, v1; v = 0 is the image's top row
  float cornerRadius = 0;   // pixels; rounded panel corners, 0 = square
  // Soft drop shadow drawn under the quad (alpha 0 = none).
  glm::vec4 shadowColour{0};
  glm::vec2 shadowOffset{0};  // pixels, y down
  float shadowSoftness = 0;   // pixels over which the shadow fades out
  // Radial fill (pie): the part of the quad shown, 0..1; 1 = all. Straight fills are already
  // cut into `size` and `uv`.
  float radialFill = 1;
  int radialOrigin = 0;       // where the pie starts: 0 bottom, 1 right, 2 top, 3 left
  bool radialClockwise = true;
  UiRect clip;                // draw nothing outside this
};

// One glyph of a text: where its pen (origin on the baseline) stands.
struct UiGlyph {
  char32_t codepoint = 0;
  glm::vec2 pen{0};  // pixels
};

// One text's glyphs with their common look.
struct UiGlyphRun {
  uint32_t firstGlyph = 0;  // into UiDrawList::glyphs
  uint32_t glyphCount = 0;
  float fontSize = 0;       // pixels per em
  float rotation = 0;       // radians, clockwise on screen, each glyph about its pen
  glm::vec4 colour{1};
  glm::vec4 outlineColour{0};  // alpha 0 = no outline
  float outlineWidth = 0;      // pixels
  glm::vec4 shadowColour{0};   // alpha 0 = no shadow
  glm::vec2 shadowOffset{0};   // pixels, y down
  UiRect clip;
};

struct UiDrawCommand {
  enum class Kind : uint8_t { Quad, Text } kind = Kind::Quad;
  uint32_t index = 0;  // into quads or runs
};

class UiDrawList {
 public:
  glm::vec2 screenSize{0};
  std::vector<UiDrawCommand> commands;  // back to front
  std::vector<UiQuad> quads;
  std::vector<UiGlyphRun> runs;
  std::vector<UiGlyph> glyphs;

  void clear();
  UiQuad& addQuad();
  // Starts a run; append its glyphs with addGlyph() right after.
  UiGlyphRun& addRun();
  void addGlyph(char32_t codepoint, glm::vec2 pen);
};

}  // namespace lh
