/*
 * Hands out one shared material per description, with the description's text key as its identity.
 * get() looks the key up first and builds a material only on a miss, taking the picture from the
 * registered textures. The library keeps a reference to what it builds, and descOf() leads from a
 * material's serial back to its description.
 */
#include "engine/render/MaterialLibrary.h"

#include <fmt/format.h>

namespace lh {

void MaterialDesc::describe(FieldTable<MaterialDesc>& f) {
  f.field("colour", &MaterialDesc::colour)
      .field("emissive", &MaterialDesc::emissive)
      .field("texture", &MaterialDesc::texture)
      .field("transparent", &MaterialDesc::transparent)
      .field("unlit", &MaterialDesc::unlit)
      .field("gloss", &MaterialDesc::gloss);
}

// Gloss counts to three decimals, so 0.2501 and 0.2504 both read 0.250 and share one material.
std::string MaterialDesc::key() const {
  return fmt::format("{}|{}|{}|{}|{}|{:.3f}", colour.hex(), Colour(emissive.rgb()).hex(), texture, transparent, unlit,
                     gloss);
}

std::shared_ptr<Material> MaterialLibrary::get(const MaterialDesc& desc, std::string* error) {
  const std::string key = desc.key();
  if (auto it = materials_.find(key); it != materials_.end()) return it->second.material;
  std::shared_ptr<const Picture> tex;
  if (!desc.texture.empty()) {
    // Looked up before anything is stored, so a failed name leaves no entry and can succeed once
    // registered.
    tex = texture(desc.texture);
    if (!tex) {
      if (error) *error = "unknown texture \"" + desc.texture + "\"";
      return nullptr;
    }
  }
  auto m = std::make_shared<Material>(desc.colour.hex(), desc.colour);
  m->setEmissive(desc.emissive.rgb());
  m->setTexture(tex);
  m->setTransparent(desc.transparent);
  m->setUnlit(desc.unlit);
  m->setGloss(desc.gloss);
  Entry& e = materials_[key];
  e.desc = desc;
  e.material = m;
  // A std::map never moves its entries, so this pointer stays good while the entry exists.
  bySerial_[m->serial()] = &e.desc;
  return m;
}

std::shared_ptr<Material> MaterialLibrary::colour(const Colour& c) {
  MaterialDesc d;
  d.colour = c;
  return get(d);
}

const MaterialDesc* MaterialLibrary::descOf(const Material& m) const {
  auto it = bySerial_.find(m.serial());
  return it == bySerial_.end() ? nullptr : it->second;
}

void MaterialLibrary::registerTexture(const std::string& name, std::shared_ptr<const Picture> image) {
  textures_[name] = std::move(image);
}

std::shared_ptr<const Picture> MaterialLibrary::texture(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

MaterialLibrary& MaterialLibrary::shared() {
  static MaterialLibrary library;
  return library;
}

}  // namespace lh
