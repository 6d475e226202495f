#pragma once
// Selectable: an interface control a pointer can press. It shows its state by tinting its
// target graphic (normal, pressed, disabled colours) and, when asked, by shrinking while held,
// and passes pointer events on to listeners. A control that is not interactable (itself, or
// through a canvas group above it) still stops the pointer but does nothing.
//
// Drags reach a selectable only when it has drag listeners; otherwise they go on to a
// scrolling list above it, so a list of buttons scrolls when dragged.

#include "engine/core/TypeInfo.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace lh {

enum class SelectableTransition : uint8_t { None, ColourTint };
LH_ENUM_NAMES(SelectableTransition, None, ColourTint)

class Selectable : public Component, public PointerHandler {
  LH_COMPONENT(Selectable, Component)

 public:
  bool interactable = true;
  SelectableTransition transition = SelectableTransition::ColourTint;
  Ref<Graphic> targetGraphic;               // tinted; none = the first graphic on this object
  glm::vec4 normalColour{1};                // tint multipliers, RGBA 0..1
  glm::vec4 pressedColour{0.78f, 0.78f, 0.78f, 1};
  glm::vec4 disabledColour{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 1;                   // scale while held (0.9 = shrink a little), > 0

  static void describe(FieldTable<Selectable>& f);

  // Pointer listeners, called only while the control is interactable and active.
  UiEvent<const PointerEvent&> onPointerDownEvent;
  UiEvent<const PointerEvent&> onPointerUpEvent;
  UiEvent<const PointerEvent&> onBeginDragEvent;
  UiEvent<const PointerEvent&> onDragEvent;
  UiEvent<const PointerEvent&> onEndDragEvent;

  // Interactable, active and enabled, and no canvas group above says otherwise.
  bool isInteractable() const;
  void setInteractable(bool on);
  bool isPressed() const { return pressed_; }
  // Re-applies the tint and scale of the present state.
  void refreshLook();

  // PointerHandler
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  bool handlesDrag() const override;
  void onBeginDrag(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;
  void onEndDrag(const PointerEvent& e) override;

  void onEnable() override { refreshLook(); }
  void onDisable() override;
  void lateUpdate() override { refreshLook(); }

 protected:
  Graphic* graphic() const;
  bool pressed_ = false;
};

}  // namespace lh
