#pragma once
// IconPainter: the interface's flat icons drawn in code: coins (one, a pair, a pile), energy
// (a bolt), the boosters (the nuke's bomb, the unit booster's arrow), the wheel's prizes (a
// gift for a booster, a figure for a unit), the rating stars and the team discs portraits sit on. Shapes are
// distance fields, so every edge is smoothed at any size.

#include "engine/render/Picture.h"

#include <functional>
#include <string_view>

namespace lh {

class SpriteLibrary;

class IconPainter {
 public:
  static constexpr int kSize = 128;  // pixels, square
  static constexpr const char* kMakerKey = "icons";

  // The names painted here.
  static bool Paints(std::string_view name);
  // The icon, `size` pixels square (16..1024); empty for a name not painted here.
  static Picture Paint(std::string_view name, int size = kSize);

  // A signed distance in the icon's own units (0..1 across, y down), < 0 inside.
  using Shape = std::function<float(glm::vec2 p)>;
  // Fills `shape` with `colour` over the square `rect` (x, y, w, h pixels) of `picture`.
  static void Fill(Picture& picture, glm::ivec4 rect, const Shape& shape, glm::vec4 colour);
  // A portrait's disc over `rect`: lighter centre fading to `colour`, with a darker rim.
  static void Disc(Picture& picture, glm::ivec4 rect, glm::vec3 colour);
  // Lays `top` (premultiplied, as the renderer reads it back) over `picture` at (x, y).
  static void Over(Picture& picture, int x, int y, const Picture& top);

  // Lets `library` paint these names on demand.
  static void Install(SpriteLibrary& library);
};

}  // namespace lh
