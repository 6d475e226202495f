#pragma once
// SpriteLibrary: the interface's pictures by name. A sprite is a whole picture or a
// rectangle of one (many small icons share one atlas texture). Names no one has added are
// asked of the makers, in the order they were added; a maker draws the picture on demand
// (a portrait baked from a model, an icon painted in code) and adds it. A name no maker
// can draw stays unknown, and the interface draws its quad as a plain colour.

#include "engine/render/Picture.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lh {

// Where a sprite lies: its picture and its rectangle in texture coordinates (u right,
// v down from the top row, 0..1).
struct SpriteRegion {
  const Picture* picture = nullptr;  // null = no such sprite
  glm::vec4 uv{0, 0, 1, 1};          // u0, v0, u1, v1
  glm::vec2 size{0};                 // pixels

  explicit operator bool() const { return picture && !picture->empty(); }
  // Texture coordinates `local` (0..1 across the sprite, as an Image gives them, u0 v0 u1 v1)
  // inside the region's rectangle of the shared picture.
  glm::vec4 map(glm::vec4 local) const;
};

class SpriteLibrary {
 public:
  // Can draw `name` when asked: true once it has added it. Must be cheap for names it
  // does not draw.
  using Maker = std::function<bool(SpriteLibrary& library, std::string_view name)>;
  // Says without drawing anything whether a maker would draw `name`.
  using Claim = std::function<bool(std::string_view name)>;

  // The whole picture (shared with the library).
  void add(const std::string& name, std::shared_ptr<const Picture> picture);
  // Pixel rectangle x, y, w, h of `picture`, rows from the top; cut to the picture. False
  // (nothing added) for an empty rectangle.
  bool add(const std::string& name, std::shared_ptr<const Picture> picture, glm::ivec4 rect);
  void addMaker(std::string key, Claim claim, Maker maker);
  bool hasMaker(const std::string& key) const;

  // The sprite, drawn by a maker on first use; empty when there is none. A maker that cannot
  // draw now (say, no GL context yet) is asked again next time.
  SpriteRegion find(std::string_view name);
  // Added already, or a maker claims it.
  bool known(std::string_view name) const;
  void clear();

  static SpriteLibrary& shared();

 private:
  struct Entry {
    std::shared_ptr<const Picture> picture;
    glm::ivec4 rect{0};
  };
  struct MakerEntry {
    std::string key;
    Claim claim;
    Maker make;
  };
  std::map<std::string, Entry, std::less<>> sprites_;
  std::vector<MakerEntry> makers_;
  bool making_ = false;  // a maker is at work (it may look names up, but not make more)
};

}  // namespace lh
