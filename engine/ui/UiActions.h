#pragma once
// UiActions: the operations content may call from a control (see UiAction), by component type
// and operation name. The game registers its handlers at start-up:
//
//   UiActions::define<GameplayUI>("ClickPause", [](GameplayUI& ui, const std::string&) { ui.ClickPause(); });
//
// A call whose target is gone, or whose operation is unknown, logs a warning and does nothing.

#include "engine/core/TypeInfo.h"
#include "engine/ui/UiAction.h"

#include <functional>
#include <string>
#include <vector>

namespace lh {

class UiActions {
 public:
  using Handler = std::function<void(Component&, const std::string& argument)>;

  template <class T>
  static void define(const std::string& method, std::function<void(T&, const std::string&)> fn) {
    defineFor(T::staticTypeInfo().name, method,
              [fn = std::move(fn)](Component& c, const std::string& arg) { fn(static_cast<T&>(c), arg); });
  }
  static void defineFor(const std::string& typeName, const std::string& method, Handler fn);
  // Whether the type (or a type it derives from) has the operation.
  static bool has(const TypeInfo& type, const std::string& method);

  // Makes the call; false (and a warning) when it cannot be made.
  static bool invoke(const UiAction& action);
  static void invokeAll(const std::vector<UiAction>& actions);
};

}  // namespace lh
