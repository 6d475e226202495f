/*
 * Holds the table that ties each desktop action to its settings name and default key, and copies
 * the keys into a world's own bindings at construction or reset. Rebinding changes only that copy,
 * so the defaults stay available.
 */
#include "game/startup/KeyBindings.h"

namespace lh {

namespace {

struct Binding {
  const char* name;
  Key key;
};

// In DesktopAction's order.
constexpr Binding kDefaults[] = {
    {"unit1", Key::Num1}, {"unit2", Key::Num2}, {"unit3", Key::Num3}, {"unit4", Key::Num4}, {"unit5", Key::Num5},
    {"speed", Key::Space}, {"pause", Key::Escape}, {"hideInterface", Key::F2}, {"frameRate", Key::F3},
    {"developerPanel", Key::F1}, {"screenshot", Key::F12}, {"freeCamera", Key::F4},
};
// Catches a missing or extra row, but not two rows swapped: the tables are indexed by the action's
// value, so order matters too.
static_assert(std::size(kDefaults) == size_t(DesktopAction::Count));

}  // namespace

KeyBindings::KeyBindings() { resetToDefaults(); }

void KeyBindings::resetToDefaults() {
  for (size_t i = 0; i < keys_.size(); ++i) keys_[i] = kDefaults[i].key;
}

const char* KeyBindings::name(DesktopAction action) {
  return action < DesktopAction::Count ? kDefaults[size_t(action)].name : "";
}

// Matches the whole name, case included; an unknown name gives nullopt.
std::optional<DesktopAction> KeyBindings::named(std::string_view name) {
  for (size_t i = 0; i < std::size(kDefaults); ++i)
    if (name == kDefaults[i].name) return DesktopAction(i);
  return std::nullopt;
}

Key KeyBindings::defaultKey(DesktopAction action) {
  return action < DesktopAction::Count ? kDefaults[size_t(action)].key : Key::Unknown;
}

}  // namespace lh
