#pragma once
// Material: how a surface looks: a flat colour (times an optional texture), light it gives
// off itself, whether it is see-through and whether the sun lights it. Materials are
// shared by every renderer that uses them; the renderer draws all the copies of one mesh
// with one material in a single instanced draw.
//
// Each material also has two derived looks that a unit switches to as a whole (see
// MaterialSet): the hit flash (a bright, nearly white version, shown for a moment when
// struck) and the shop look (a brighter, softly glowing version, shown while a unit stands in
// the shop's preview).

#include "engine/core/EnumNames.h"
#include "engine/render/Colour.h"
#include "engine/render/Picture.h"

#include <memory>
#include <string>

namespace lh {

enum class MaterialMode { Normal, HitFlash, Shop };
LH_ENUM_NAMES(MaterialMode, Normal, HitFlash, Shop)

class Material {
 public:
  explicit Material(std::string name = "material", Colour colour = {1, 1, 1, 1});
  Material(const Material&) = delete;
  Material& operator=(const Material&) = delete;

  const std::string& name() const { return name_; }
  const Colour& colour() const { return colour_; }
  void setColour(const Colour& c);
  const glm::vec3& emissive() const { return emissive_; }  // added after lighting, 0..1 per channel
  void setEmissive(const glm::vec3& e);
  const std::shared_ptr<const Picture>& texture() const { return texture_; }
  void setTexture(std::shared_ptr<const Picture> texture);
  // Alpha-blended and drawn after solid things; also true whenever the colour's alpha < 1.
  bool transparent() const { return transparent_ || colour_.a < 0.999f; }
  void setTransparent(bool t);
  bool unlit() const { return unlit_; }  // the colour as is, no sun, no shadow
  void setUnlit(bool u);
  float gloss() const { return gloss_; }  // strength of the soft highlight, 0..1
  void setGloss(float g);

  // This material (Normal) or its derived hit-flash or shop look, kept up to date.
  const Material& variant(MaterialMode mode) const;

  uint64_t serial() const { return serial_; }

 private:
  void changed() { ++version_; }

  std::string name_;
  Colour colour_;
  glm::vec3 emissive_{0};
  std::shared_ptr<const Picture> texture_;
  bool transparent_ = false;
  bool unlit_ = false;
  float gloss_ = 0.25f;
  uint64_t serial_ = 0;
  uint64_t version_ = 0;
  mutable std::unique_ptr<Material> flash_, shop_;
  mutable uint64_t flashVersion_ = ~0ull, shopVersion_ = ~0ull;
};

}  // namespace lh
