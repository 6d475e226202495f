#pragma once
// PointerHandler: what a component implements to receive pointer events from UiInput. Any
// component may implement it (beside Component); UiInput finds it on the object under the
// pointer or the nearest ancestor that wants that kind of event, so a label inside a button
// reaches the button and a button inside a scrolling list lets the list take drags.

#include <glm/glm.hpp>

namespace lh {

// One pointer event. Positions in screen pixels, top-left origin, y down.
struct PointerEvent {
  glm::vec2 position{0};       // where the pointer is now
  glm::vec2 delta{0};          // moved since the last event of this press
  glm::vec2 pressPosition{0};  // where the press began
  glm::vec2 scrollDelta{0};    // wheel notches (x right, y up = away from the user); scroll events only
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;

  // Presses: down, then up, then click when the release lands on the same handler and no drag
  // was handed to another handler in between.
  virtual bool handlesPress() const { return true; }
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onPointerClick(const PointerEvent&) {}

  // Drags begin once the pointer has moved the drag threshold from the press.
  virtual bool handlesDrag() const { return false; }
  virtual void onBeginDrag(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}
  virtual void onEndDrag(const PointerEvent&) {}

  virtual bool handlesScroll() const { return false; }
  virtual void onScroll(const PointerEvent&) {}
};

}  // namespace lh
