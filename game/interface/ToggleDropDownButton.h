#pragma once
// ToggleDropDownButton: a button that opens and closes a pane below it by growing or
// shrinking the pane's height over half a second (game time).

#include "engine/core/TypeInfo.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace lh {

class ToggleDropDownButton : public Component, public PointerHandler {
  LH_COMPONENT(ToggleDropDownButton, Component)

 public:
  static constexpr float kDuration = 0.5f;  // seconds to open or close

  float expandHeight = 0;       // canvas units, the pane's open height, >= 0
  Ref<RectTransform> pane;      // the pane that opens
  bool isExpand = false;

  static void describe(FieldTable<ToggleDropDownButton>& f) {
    f.field("expandHeight", &ToggleDropDownButton::expandHeight)
        .field("pane", &ToggleDropDownButton::pane)
        .field("isExpand", &ToggleDropDownButton::isExpand);
  }

  void Toggle();
  void onPointerClick(const PointerEvent&) override { Toggle(); }
};

}  // namespace lh
