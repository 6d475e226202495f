#pragma once
// MeshRenderer: draws a mesh with a material at its object's place. Content describes both
// inline and the libraries share equal ones:
//   { "type": "MeshRenderer", "mesh": { "shape": "capsule", "size": [0.6, 1.2, 0.6] },
//     "material": { "colour": "#3fb8c8" }, "castShadows": true }
// The look follows the nearest MaterialSet at or above the object, if any.

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace lh {

class MaterialSet;

class MeshRenderer : public Component {
  LH_COMPONENT(MeshRenderer, Component)
 public:
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<Material> material;
  bool castShadows = true;
  // Drawn only into the sun's shadow map: a model's one cheap stand-in caster, so its many
  // small parts need not cast each (see ModelLibrary's "shadowCaster").
  bool shadowOnly = false;

  static void describe(FieldTable<MeshRenderer>& f);

  // The material drawn this frame (the set's look of `material`); null without a material.
  const Material* drawMaterial() const;
  MaterialSet* materialSet() const { return set_.get(); }
  void setMaterialSet(MaterialSet* set);

  void onEnable() override;
  void onDisable() override;

 private:
  friend class Renderer;
  // The renderer's record of how long this part has looked the same (see StillField): what
  // it last saw, for how many drawn frames in a row it stayed so, and whether it is in the
  // still picture now. Reset each time the part is enabled.
  struct Stillness {
    uint64_t pose = 0;              // its transform's version
    const Material* look = nullptr;
    uint64_t lookVersion = 0;
    const Mesh* shape = nullptr;
    bool casts = false;
    int frames = 0;                 // drawn frames in a row it looked the same
    int leftStill = 0;              // times it changed while in the still picture
    uint64_t picture = 0;           // the still picture it is drawn into (0: none)
  };
  Stillness still_;
  Ref<MaterialSet> set_;
  int slot_ = -1;
};

}  // namespace lh
