#pragma once
// UiAction: a call written in content and made when a control fires, so the binding of a
// button to what it does is part of the layout: "on click, ClickPause on the screen's
// controller" reads
//
//   "onClick": [ { "target": "Gameplay:GameplayUI", "method": "ClickPause" } ]
//
// `target` is a reference path to a component; `method` is an operation registered for that
// component's type (or a type it derives from) with UiActions::define.

#include "engine/core/TypeInfo.h"

#include <string>

namespace lh {

struct UiAction {
  Ref<Component> target;  // the component called
  std::string method;     // its operation, as registered
  std::string argument;   // handed to the operation as text; "" when it takes none

  static void describe(FieldTable<UiAction>& f) {
    f.field("target", &UiAction::target).field("method", &UiAction::method).field("argument", &UiAction::argument);
  }
};

}  // namespace lh
