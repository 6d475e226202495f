/*
 * Maps names to pictures, or to rectangles within them, and makes missing ones on demand. A lookup
 * that finds no entry offers the name to the makers in the order they were added; a maker
 * registers its result through add(), and the lookup then reads the table again.
 */
#include "engine/render/SpriteLibrary.h"

#include <algorithm>

namespace lh {

glm::vec4 SpriteRegion::map(glm::vec4 local) const {
  // Both vectors hold two corners: a region (0.5, 0, 1, 0.5) with local (0, 0, 0.5, 1) gives (0.5,
  // 0, 0.75, 0.5).
  const glm::vec2 lo(uv.x, uv.y), span(uv.z - uv.x, uv.w - uv.y);
  return {lo.x + span.x * local.x, lo.y + span.y * local.y, lo.x + span.x * local.z, lo.y + span.y * local.w};
}

void SpriteLibrary::add(const std::string& name, std::shared_ptr<const Picture> picture) {
  if (!picture) return;
  const glm::ivec4 whole(0, 0, picture->width(), picture->height());
  sprites_[name] = Entry{std::move(picture), whole};
}

bool SpriteLibrary::add(const std::string& name, std::shared_ptr<const Picture> picture, glm::ivec4 rect) {
  if (!picture) return false;
  // Cuts the rectangle (x, y, width, height) to the picture: x -8 with width 24 becomes 0 with
  // width 16. If nothing is left, an entry already under that name stays.
  const int x0 = std::clamp(rect.x, 0, picture->width()), y0 = std::clamp(rect.y, 0, picture->height());
  const int x1 = std::clamp(rect.x + rect.z, 0, picture->width()), y1 = std::clamp(rect.y + rect.w, 0, picture->height());
  if (x1 <= x0 || y1 <= y0) return false;
  sprites_[name] = Entry{std::move(picture), glm::ivec4(x0, y0, x1 - x0, y1 - y0)};
  return true;
}

void SpriteLibrary::addMaker(std::string key, Claim claim, Maker maker) {
  for (MakerEntry& m : makers_)
    if (m.key == key) {
      // Replaced in place, so the maker keeps its turn in the order.
      m.claim = std::move(claim);
      m.make = std::move(maker);
      return;
    }
  makers_.push_back({std::move(key), std::move(claim), std::move(maker)});
}

bool SpriteLibrary::hasMaker(const std::string& key) const {
  return std::any_of(makers_.begin(), makers_.end(), [&](const MakerEntry& m) { return m.key == key; });
}

SpriteRegion SpriteLibrary::find(std::string_view name) {
  auto it = sprites_.find(name);
  // making_ stops a maker that calls find() from starting the makers again; it sees only what is
  // already registered.
  if (it == sprites_.end() && !making_ && !name.empty()) {
    for (MakerEntry& m : makers_) {
      // A maker without a claim is tried for any name here, yet known() does not count it.
      if (m.claim && !m.claim(name)) continue;
      making_ = true;
      const bool made = m.make && m.make(*this, name);
      making_ = false;
      if (made) break;
    }
    it = sprites_.find(name);
  }
  SpriteRegion r;
  if (it == sprites_.end() || !it->second.picture || it->second.picture->empty()) return r;
  const Entry& e = it->second;
  const glm::vec2 full(e.picture->width(), e.picture->height());
  // A plain pointer: the entry holds the shared ownership, so replacing or clearing it may end the
  // picture's life.
  r.picture = e.picture.get();
  // In a 128 by 64 picture, the rectangle (32, 0, 32, 32) becomes (0.25, 0, 0.5, 0.5).
  r.uv = {e.rect.x / full.x, e.rect.y / full.y, (e.rect.x + e.rect.z) / full.x, (e.rect.y + e.rect.w) / full.y};
  r.size = {e.rect.z, e.rect.w};
  return r;
}

bool SpriteLibrary::known(std::string_view name) const {
  if (name.empty()) return false;
  if (sprites_.count(name)) return true;
  return std::any_of(makers_.begin(), makers_.end(), [&](const MakerEntry& m) { return m.claim && m.claim(name); });
}

void SpriteLibrary::clear() {
  sprites_.clear();
  makers_.clear();
}

SpriteLibrary& SpriteLibrary::shared() {
  // Never deleted, so it stays usable while other statics are destroyed at exit.
  static SpriteLibrary* library = new SpriteLibrary();
  return *library;
}

}  // namespace lh
