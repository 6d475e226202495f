/*
 * Adds the pressed scale and the click sound to the base button's pointer handling. A click goes
 * through press() and not the base handler, while a release reaches the base even when the button
 * is unusable.
 */
#include "game/interface/ExtendButton.h"

#include "game/interface/MenuServices.h"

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
  MenuServices::PlaySound(UISound::BtnClick);
  press();
}

}  // namespace lh
