#pragma once
// UiInput: turns the pointer (the mouse, or one finger) into interface events. The app calls
// it from its input step, before the world's frame, with positions in screen pixels (top-left
// origin, y down, as SDL reports them); events go out at once.
//
// The graphic under the pointer is found front to back (UiSystem::raycast); the event goes to
// the first handler on that object or above it that wants it:
//   down:  pointer down on the nearest press handler (a button).
//   move:  once the pointer is `dragThreshold` pixels from the press, the nearest drag handler
//          begins a drag (a slider, a list). If that is not the pressed handler, the press is
//          released and there will be no click.
//   up:    drag end; pointer up on the pressed handler; click when the release lands on the
//          same handler and the press was not handed over to a drag.
// Handlers are held weakly: one destroyed mid-press simply receives nothing more.

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/PointerHandler.h"

#include <glm/glm.hpp>

namespace lh {

class Graphic;

class UiInput : public WorldSystem {
 public:
  float dragThreshold = 10;  // pixels the pointer moves before a press becomes a drag

  void pointerDown(World& world, glm::vec2 screen);
  void pointerMove(World& world, glm::vec2 screen);
  void pointerUp(World& world, glm::vec2 screen);
  // Wheel notches: y > 0 away from the user.
  void scroll(World& world, glm::vec2 screen, glm::vec2 notches);
  // The pointer left the window or the app lost focus: ends the press and drag without a click.
  void cancel();

  bool isPressed() const { return pressed_; }
  bool isDragging() const { return dragging_; }
  glm::vec2 position() const { return position_; }
  // The press began on the interface (placement ignores such presses even after they leave it).
  bool pressStartedOverUi() const { return pressOverUi_; }

  // The handler that wants this kind of event on the object of `hit` or its nearest ancestor.
  enum class Want { Press, Drag, Scroll };
  static PointerHandler* handlerFor(Graphic* hit, Want want);

 private:
  PointerEvent event(glm::vec2 screen) const;

  Ref<PointerHandler> press_;
  Ref<PointerHandler> drag_;
  glm::vec2 pressPosition_{0}, position_{0};
  bool pressed_ = false, dragging_ = false, dragTried_ = false, clickable_ = false, pressOverUi_ = false;
};

}  // namespace lh
