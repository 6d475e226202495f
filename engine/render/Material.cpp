#include "engine/render/Material.h"

#include <algorithm>
#include <atomic>

namespace lh {

Material::Material(std::string name, Colour colour) : name_(std::move(name)), colour_(colour) {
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

const Material& Material::variant(MaterialMode mode) const {
  switch (mode) {
    case MaterialMode::Normal:
      return *this;
    case MaterialMode::HitFlash:
      if (!flash_) flash_ = std::make_unique<Material>(name_ + "/flash");
      if (flashVersion_ != version_) {
        // Nearly white, with a hint of the part's own hue so the silhouette still reads.
        const glm::vec3 c = glm::mix(colour_.rgb(), glm::vec3(1), 0.7f);
        flash_->setColour(Colour(c, colour_.a));
        flash_->setEmissive(glm::vec3(0.45f));
        flash_->setTexture(texture_);
        flash_->setTransparent(transparent_);
        flash_->setUnlit(unlit_);
        flash_->setGloss(0);
        flashVersion_ = version_;
      }
      return *flash_;
    case MaterialMode::Shop:
      if (!shop_) shop_ = std::make_unique<Material>(name_ + "/shop");
      if (shopVersion_ != version_) {
        // Solid: the picture the shop draws it into is laid over the panel, where a see-through
        // model would let the panel show through it.
        shop_->setColour(Colour(glm::mix(colour_.rgb(), glm::vec3(1), 0.2f), colour_.a));
        shop_->setEmissive(colour_.rgb() * 0.3f + emissive_);
        shop_->setTexture(texture_);
        shop_->setTransparent(transparent_);
        shop_->setUnlit(unlit_);
        shop_->setGloss(gloss_);
        shopVersion_ = version_;
      }
      return *shop_;
  }
  return *this;
}

}  // namespace lh
