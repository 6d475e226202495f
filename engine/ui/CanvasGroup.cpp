/*
 * Registers the group's authored fields and tells, by climbing from an object, whether presses are
 * allowed there.
 */
#include "engine/ui/CanvasGroup.h"

namespace lh {

LH_DEFINE_COMPONENT(CanvasGroup)

void CanvasGroup::describe(FieldTable<CanvasGroup>& f) {
  f.field("alpha", &CanvasGroup::alpha)
      .field("interactable", &CanvasGroup::interactable)
      .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

bool CanvasGroup::interactableAt(const GameObject& object) {
  // One blocking group anywhere up the chain outweighs interactable ones nearer the object.
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (const CanvasGroup* g = t->gameObject().getComponent<CanvasGroup>(); g && g->enabled() && !g->interactable)
      return false;
  return true;
}

}  // namespace lh
