#pragma once
// MeshByMap: the mesh a unit part wears on one map (the turret's head and base change with
// the map). The mesh is a model asset name.

#include "engine/core/TypeInfo.h"
#include "game/foundation/MapID.h"

#include <string>

namespace lh {

struct MeshByMap {
  MapID mapID = MapID::Map1;
  std::string mesh;  // model asset worn on that map

  static void describe(FieldTable<MeshByMap>& f) { f.field("mapID", &MeshByMap::mapID).field("mesh", &MeshByMap::mesh).names("model"); }
};

}  // namespace lh
