#pragma once
// ModelLibrary: builds models from content/models files: a tree of rigid parts, each a
// procedural shape with a flat colour, plus the clips that move them. A built model is an
// object tree: the root carries a MaterialSet (the whole model flashes or turns see-through
// at once) and, when the model has clips, an Animator.
//
//   { "name": "Gunner",
//     "parts": [ { "name": "Body", "shape": "capsule", "size": [0.8, 1.3, 0.7], "colour": "#3fb8d8",
//                  "position": [0, 0.85, 0], "rotation": [0, 0, 0],
//                  "children": [ { "name": "Head", "shape": "sphere", "size": [0.6, 0.6, 0.6], ... } ] },
//                { "name": "Pivot", "position": [0, 1, 0], "children": [ ... ] } ],   // no shape: a joint
//     "clips": [ ... ] (or "clipSet": "Anim_Biped"),
//     "states": { "0": "idle", "1": "run", "2": "attack", "3": "victory" } }
//
// A part may also give "radius", "segments", "rings", "taper", "outline" (see MeshLibrary),
// "emissive", "unlit", "transparent", "gloss", "castShadows" (default true) and "scale".
// "scale": [x, y, z] at the top sizes the whole model (parts, clips and shadow stand-in) at once.
// "shadowCaster": { "shape": "capsule", "size": [...], "position": [...] } gives the model
// one cheap part that is drawn only into the shadow map; its other parts then cast no
// shadow unless they say "castShadows": true. A crowd of units costs the shadow pass a
// few dozen triangles each instead of every part again.

#include "engine/core/World.h"
#include "engine/storage/ResourceStore.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace lh {

struct ModelForm;

class ModelLibrary {
 public:
  // Builds model asset `name` under `parent` (active). Null with `error` naming the file
  // and field when it is missing or broken; nothing half-built is left behind.
  GameObject* build(World& world, const std::string& name, Transform* parent, ContentError* error = nullptr);
  // The same from a description already in memory (`file` names it in messages).
  GameObject* build(World& world, const nlohmann::json& model, const std::string& file, Transform* parent,
                    ContentError* error = nullptr);
  // Checks every part, colour and clip without building anything.
  bool validate(const nlohmann::json& model, const std::string& file, ContentError* error);

  void setStore(ResourceStore* store) {
    store_ = store;
    forms_.clear();
  }
  static ModelLibrary& shared();

 private:
  // A model asset is read once per revision of the store; every build after that copies the
  // form it was read into.
  struct Entry {
    uint64_t revision;
    std::shared_ptr<const ModelForm> form;
  };
  std::shared_ptr<const ModelForm> form(const std::string& name, ContentError* error);
  std::shared_ptr<const ModelForm> compile(const nlohmann::json& model, const std::string& file, ContentError* error);
  static GameObject* build(World& world, const ModelForm& form, Transform* parent);

  ResourceStore* store_ = &ResourceStore::shared();
  std::unordered_map<std::string, Entry> forms_;
};

}  // namespace lh
