#pragma once
// ContentLoader: builds scene objects from content files. The same object description is
// used for scenes and for templates:
//
//   { "name": "Gunner", "tag": "Untagged", "layer": "player" (or 6), "active": true,
//     "position": [0, 0, 0], "rotation": [0, 90, 0] (Euler degrees), "scale": [1, 1, 1],
//     "components": [ { "type": "Mover", "speed": 2.5, "target": "Body/Head" } ],
//     "children": [ ... ] }
//
// An object may instead be a copy of a template: { "template": "Turret", "name": ..., "position": ... }.
// A scene file is { "objects": [ ... ] }. A template file is one object description.
// Every fault is reported with the file and the field path, and nothing half-built is left.

#include "engine/core/World.h"
#include "engine/storage/ResourceStore.h"

#include <map>
#include <set>
#include <string>

namespace lh {

struct LoadContext;

class ContentLoader : public WorldSystem {
 public:
  // Builds the objects of the scene asset `name` into the world. False (and error) on a fault.
  bool buildScene(World& world, const std::string& name, ContentError* error);
  // A template by asset name: built on first use as an inactive, persistent tree and kept.
  // A template that copies itself, directly or through others, is an error.
  GameObject* getTemplate(World& world, const std::string& name, ContentError* error = nullptr);
  // Builds one object description under `parent`. The tree is left inactive when
  // `keepInactive`, otherwise it takes its "active" flag.
  GameObject* buildObject(World& world, const nlohmann::json& description, Transform* parent,
                          const std::string& file, bool keepInactive, ContentError* error);
  // Installs this loader as the world's scene builder (scenes by asset name).
  void install(World& world);

  // Builds the template `name` now, ahead of its first use; true when this call built it,
  // false when it was built already or cannot be (its first use says why).
  bool prepareTemplate(World& world, const std::string& name);
  // Builds the next template the scene asset `name` copies that is not built yet (one per
  // call); true once none is left. A scene that cannot be read counts as prepared: its build
  // names the fault.
  bool prepareScene(World& world, const std::string& name);

 private:
  GameObject* buildNode(World& world, const nlohmann::json& j, Transform* parent, LoadContext& ctx);
  Transform& templateRoot(World& world);

  ResourceStore* store_ = &ResourceStore::shared();
  std::map<std::string, Ref<GameObject>> templates_;
  std::set<std::string> building_;  // templates being built now: one met again copies itself
  std::set<std::string> unbuildable_;  // templates a preparation could not build: not tried again
  Ref<GameObject> templateRoot_;
};

}  // namespace lh
