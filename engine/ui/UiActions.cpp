/*
 * Keeps one table of handlers keyed by type and operation name, and runs the calls content asks
 * for. A call resolves its target, then searches from the target's own type up through its bases,
 * so a derived type's handler hides its base's.
 */
#include "engine/ui/UiActions.h"

#include "engine/core/Log.h"

#include <map>

namespace lh {
namespace {

std::map<std::string, UiActions::Handler>& handlers() {
  static std::map<std::string, UiActions::Handler> table;  // "Type.method" -> handler
  return table;
}

const UiActions::Handler* find(const TypeInfo& type, const std::string& method) {
  for (const TypeInfo* t = &type; t; t = t->base) {
    auto it = handlers().find(t->name + "." + method);
    if (it != handlers().end()) return &it->second;
  }
  return nullptr;
}

}  // namespace

void UiActions::defineFor(const std::string& typeName, const std::string& method, Handler fn) {
  // Defining the same operation twice replaces the first handler.
  handlers()[typeName + "." + method] = std::move(fn);
}

bool UiActions::has(const TypeInfo& type, const std::string& method) { return find(type, method) != nullptr; }

bool UiActions::invoke(const UiAction& action) {
  Component* c = action.target.get();
  if (!c) {
    log::warn("interface action {}: its target is gone", action.method);
    return false;
  }
  const Handler* h = find(c->typeInfo(), action.method);
  if (!h) {
    log::warn("interface action {}: {} has no such operation", action.method, c->typeInfo().name);
    return false;
  }
  (*h)(*c, action.argument);
  return true;
}

void UiActions::invokeAll(const std::vector<UiAction>& actions) {
  // A call that cannot be made does not stop the ones after it.
  for (const UiAction& a : actions) invoke(a);
}

}  // namespace lh
