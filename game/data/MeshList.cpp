/*
 * Reads a mesh list from either of its two JSON forms.
 */
#include "game/data/MeshList.h"

#include "game/data/FieldReader.h"

namespace lh {

void from_json(const nlohmann::json& j, MeshList& r) {
  if (j.is_array()) {
    std::vector<std::string> names;
    fields::readValue(j, names);
    // An empty array still sets the optional, so it stays distinct from no list.
    r.Meshes = std::move(names);
    return;
  }
  if (!j.is_object()) fields::expected("a list of mesh names", j);
  fields::read(j, "Meshes", r.Meshes);
}

}  // namespace lh
