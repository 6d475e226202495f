/*
 * Holds surface settings and hands out tinted variants of them. Each variant is itself a material,
 * cached per tint and refilled when this material's version has moved on.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <atomic>

namespace lh {

Material::Material(std::string name, Colour colour) : name_(std::move(name)), colour_(colour) {
  // Atomic, so materials made on different threads still get distinct serials, starting at 1.
  static std::atomic<uint64_t> next{1};
  serial_ = next++;
}

void Material::setColour(const Colour& c) {
  colour_ = c;
  changed();
}
void Material::setEmissive(const glm::vec3& e) {
  emissive_ = e;
  changed();
}
void Material::setTexture(std::shared_ptr<const Picture> texture) {
  texture_ = std::move(texture);
  changed();
}
void Material::setTransparent(bool t) {
  transparent_ = t;
  changed();
}
void Material::setUnlit(bool u) {
  unlit_ = u;
  changed();
}
void Material::setGloss(float g) {
  gloss_ = std::clamp(g, 0.0f, 1.0f);
  changed();
}

const Material& Material::tinted(const MaterialTint& tint) const {
  auto it = std::find_if(derived_.begin(), derived_.end(), [&](const Derived& d) { return d.tint == tint; });
  if (it == derived_.end()) {
    // The unique_ptr keeps the variant's address fixed when derived_ grows, so references returned
    // earlier stay valid.
    derived_.push_back({tint, std::make_unique<Material>(name_ + "/tint" + std::to_string(derived_.size()))});
    it = derived_.end() - 1;
  }
  if (it->version != version_) {
    Material& m = *it->material;
    // Whiten moves each channel towards 1: 0.2 at 0.5 becomes 0.6. Alpha is untouched.
    m.setColour(Colour(glm::mix(colour_.rgb(), glm::vec3(1), tint.whiten), colour_.a));
    m.setEmissive(colour_.rgb() * tint.glow + (tint.keepEmissive ? emissive_ : glm::vec3(0)) + tint.emissive);
    m.setTexture(texture_);
    m.setTransparent(transparent_);
    m.setUnlit(unlit_);
    // A negative tint gloss means the base gloss is kept.
    m.setGloss(tint.gloss < 0 ? gloss_ : tint.gloss);
    it->version = version_;
  }
  return *it->material;
}

}  // namespace lh
