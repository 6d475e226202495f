/*
 * Resolves a kit name to the component on its template and forwards the call to it. InitKit and
 * ActiveKit work on the template itself, with no copy spawned here, and a failed lookup ends with
 * the log entry from Find.
 */
#include "game/combat/Kit.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/ContentLoader.h"
#include "game/foundation/Constant.h"

namespace lh {

LH_DEFINE_COMPONENT(Kit)

void Kit::PrePreview() {
  SetLayerRecursively(Component::transform(), Constant::PREVIEW_LAYER);
  Component::gameObject().setActive(false);
  Init();
}

void Kit::SetLayerRecursively(Transform& t, int layer) {
  t.gameObject().setLayer(layer);
  for (Transform* child : t.children()) SetLayerRecursively(*child, layer);
}

Kit* Kit::Find(World& world, const std::string& kit) {
  ContentError error;
  GameObject* tmpl = world.system<ContentLoader>().getTemplate(world, kit, &error);
  if (!tmpl) {
    log::error("Kit template \"{}\" cannot be loaded: {}", kit, error.text());
    return nullptr;
  }
  Kit* found = tmpl->getComponent<Kit>();
  if (!found) log::error("Template \"{}\" has no kit component", kit);
  return found;
}

void Kit::InitKit(World& world, const std::string& kit) {
  if (Kit* k = Find(world, kit)) k->Init();
}

void Kit::ActiveKit(World& world, const std::string& kit) {
  // Calls the member function without arguments, not this static one of the same name.
  if (Kit* k = Find(world, kit)) k->ActiveKit();
}

}  // namespace lh
