#pragma once
// CanvasGroup: settings for a whole subtree of an interface: its opacity (popups fade in as
// one) and whether it takes part in pointer events.

#include "engine/core/TypeInfo.h"

namespace lh {

class CanvasGroup : public Component {
  LH_COMPONENT(CanvasGroup, Component)

 public:
  float alpha = 1;             // multiplies the opacity of everything below, 0..1
  bool interactable = true;    // false: the selectables below ignore presses
  bool blocksRaycasts = true;  // false: pointers pass through the subtree as if it were not there

  static void describe(FieldTable<CanvasGroup>& f);

  // False when this object or an ancestor has an enabled group that is not interactable.
  static bool interactableAt(const GameObject& object);
};

}  // namespace lh
