#pragma once
// MeshList: the meshes one unit shows, by mesh name (the resource store resolves them).
// "No list" and "an empty list" differ: a record made by the game for an enemy has no list.

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace lh {

struct MeshList {
  static constexpr bool kJsonMayBeList = true;  // content may write the bare list of names

  std::optional<std::vector<std::string>> Meshes;  // mesh names in upgrade-slot order; nullopt = no list

  // A new list holding the same meshes (the meshes themselves are shared assets).
  MeshList CloneMeshList() const { return MeshList{Meshes}; }

  friend bool operator==(const MeshList&, const MeshList&) = default;
};

// Written as a list of names, or as {"Meshes": [...]}.
void from_json(const nlohmann::json& j, MeshList& r);

}  // namespace lh
