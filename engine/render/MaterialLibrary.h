#pragma once
// MaterialLibrary: materials by description, made once and shared, so that parts of the
// same colour drawn with the same mesh end up in one instanced draw. Textures that content
// may name are registered here first.
//
// A description as content writes it:
//   { "colour": "#3fb8c8", "emissive": "#000000", "transparent": false, "unlit": false,
//     "gloss": 0.25, "texture": "" }

#include "engine/core/TypeInfo.h"
#include "engine/render/Material.h"

#include <map>
#include <memory>
#include <string>

namespace lh {

struct MaterialDesc {
  Colour colour{1, 1, 1, 1};
  Colour emissive{0, 0, 0, 1};  // rgb used
  std::string texture;          // a registered texture's name; "" = none
  bool transparent = false;
  bool unlit = false;
  float gloss = 0.25f;          // 0..1

  std::string key() const;
  static void describe(FieldTable<MaterialDesc>& f);
};

class MaterialLibrary {
 public:
  // The shared material for `desc`; null (and `error` set) when it names an unknown texture.
  std::shared_ptr<Material> get(const MaterialDesc& desc, std::string* error = nullptr);
  // A plain coloured material (a shortcut for code).
  std::shared_ptr<Material> colour(const Colour& c);
  const MaterialDesc* descOf(const Material& m) const;

  void registerTexture(const std::string& name, std::shared_ptr<const Picture> image);
  std::shared_ptr<const Picture> texture(const std::string& name) const;

  static MaterialLibrary& shared();

 private:
  struct Entry {
    MaterialDesc desc;
    std::shared_ptr<Material> material;
  };
  std::map<std::string, Entry> materials_;
  std::map<uint64_t, const MaterialDesc*> bySerial_;
  std::map<std::string, std::shared_ptr<const Picture>> textures_;
};

}  // namespace lh
