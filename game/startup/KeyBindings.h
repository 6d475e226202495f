#pragma once
// KeyBindings: which key does what on the desktop. The defaults are the ones the README
// lists; the settings file can rebind any of them. One per world, found with of(world), so
// every desktop tool asks the same table.

#include "engine/core/World.h"
#include "engine/platform/Input.h"

#include <array>
#include <optional>
#include <string_view>

namespace lh {

enum class DesktopAction {
  Unit1, Unit2, Unit3, Unit4, Unit5,  // the squad's unit buttons, left to right
  Speed,           // the battle's speed control
  Pause,           // pause a battle, close the top popup
  HideInterface,   // hide and show the interface
  FrameRate,       // the frame-rate readout
  DeveloperPanel,  // the cheat panel of a --dev start
  Screenshot,      // a picture of the window into the pictures folder
  FreeCamera,      // the free camera of a --dev start
  Count
};

class KeyBindings : public WorldSystem {
 public:
  KeyBindings();

  Key key(DesktopAction action) const { return keys_[size_t(action)]; }
  void set(DesktopAction action, Key key) { keys_[size_t(action)] = key; }
  bool pressed(const Input& input, DesktopAction action) const { return input.keyPressed(key(action)); }
  void resetToDefaults();

  // The settings file's name of an action ("unit1", "speed", "hideInterface", ...), and back.
  static const char* name(DesktopAction action);
  static std::optional<DesktopAction> named(std::string_view name);
  static Key defaultKey(DesktopAction action);

  static KeyBindings& of(World& world) { return world.system<KeyBindings>(); }

 private:
  std::array<Key, size_t(DesktopAction::Count)> keys_{};
};

}  // namespace lh
