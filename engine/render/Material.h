#pragma once
// Material: how a surface looks: a flat colour (times an optional texture), light it gives
// off itself, whether it is see-through and whether the sun lights it. Materials are
// shared by every renderer that uses them; the renderer draws all the copies of one mesh
// with one material in a single instanced draw.
//
// Each material also has derived looks that a model switches to as a whole (see MaterialSet
// and MaterialTint): the hit flash, and any tint the game asks for.

#include "engine/render/Colour.h"
#include "engine/render/MaterialTint.h"
#include "engine/render/Picture.h"

#include <memory>
#include <string>
#include <vector>

namespace lh {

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

  // This material in the given tint: a material of its own, kept up to date with this one
  // and the same one for every call with an equal tint.
  const Material& tinted(const MaterialTint& tint) const;

  uint64_t serial() const { return serial_; }
  // Moves on with every change of the look, so a picture drawn with it can tell it is stale.
  uint64_t version() const { return version_; }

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
  struct Derived {
    MaterialTint tint;
    std::unique_ptr<Material> material;
    uint64_t version = ~0ull;  // this material's version it was made from
  };
  // A model shows one or two tints in its life; a short list is quicker than a map.
  mutable std::vector<Derived> derived_;
};

}  // namespace lh
