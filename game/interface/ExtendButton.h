#pragma once
// ExtendButton: the game's standard button: it shrinks a little while pressed, clicks
// audibly, and calls its authored actions and code listeners. A button that is not
// interactable does none of these.

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace lh {

class ExtendButton : public Button {
  LH_COMPONENT(ExtendButton, Button)

 public:
  static constexpr float kPressedScale = 0.9f;  // uniform scale while held

  Ref<Text> text;  // the label; may be absent

  static void describe(FieldTable<ExtendButton>& f) { f.field("text", &ExtendButton::text); }

  UiEvent<>& Click() { return onClick; }
  bool Interactable() const { return interactable; }
  void setInteractableState(bool on) { setInteractable(on); }
  void SetText(const std::string& value);
  void RemoveAllListeners() { onClick.removeAll(); }
  void AddListener(std::function<void()> fn) { onClick.add(std::move(fn)); }

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onPointerClick(const PointerEvent& e) override;

 private:
  bool usable() const { return isInteractable() && gameObject().activeInHierarchy(); }
};

}  // namespace lh
