#include "game/interface/ExtendButton.h"

#include "game/battle/BattleHooks.h"

namespace lh {

LH_DEFINE_COMPONENT(ExtendButton)

void ExtendButton::SetText(const std::string& value) {
  if (Text* t = text.get()) t->setText(value);
}

void ExtendButton::onPointerDown(const PointerEvent& e) {
  if (!usable()) return;
  transform().setLocalScale(glm::vec3(kPressedScale));
  Button::onPointerDown(e);
}

void ExtendButton::onPointerUp(const PointerEvent& e) {
  if (usable()) transform().setLocalScale(glm::vec3(1));
  Button::onPointerUp(e);
}

void ExtendButton::onPointerClick(const PointerEvent&) {
  if (!usable()) return;
  BattleHooks::fire(BattleHooks::shared().playSound, UISound::BtnClick, false);
  press();
}

}  // namespace lh
