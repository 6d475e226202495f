/*
 * Turns a click into a request for the opposite state and runs the authored action list for it.
 * SetToggle leaves isOn and the two pictures alone; they follow when an action in the list calls
 * ToggleOn or ToggleOff.
 */
#include "game/interface/SwitchButton.h"

#include "engine/ui/UiActions.h"
#include "game/interface/MenuServices.h"

namespace lh {

LH_DEFINE_COMPONENT(SwitchButton)

void SwitchButton::describe(FieldTable<SwitchButton>& f) {
  f.field("on", &SwitchButton::on)
      .field("off", &SwitchButton::off)
      .field("toggleOn", &SwitchButton::toggleOn)
      .field("toggleOff", &SwitchButton::toggleOff)
      .field("isOn", &SwitchButton::isOn);
}

void SwitchButton::SetToggle(bool wanted) {
  auto actions = wanted ? toggleOn : toggleOff;  // an action may change the lists
  UiActions::invokeAll(actions);
}

void SwitchButton::ToggleOn() {
  if (GameObject* o = off.get()) o->setActive(false);
  if (GameObject* o = on.get()) o->setActive(true);
  isOn = true;
}

void SwitchButton::ToggleOff() {
  if (GameObject* o = on.get()) o->setActive(false);
  if (GameObject* o = off.get()) o->setActive(true);
  isOn = false;
}

void SwitchButton::onPointerClick(const PointerEvent&) {
  // With isOn false this asks for true and runs toggleOn; a list that leaves isOn unchanged makes
  // the next click ask for the same state again.
  SetToggle(!isOn);
  MenuServices::PlaySound(UISound::BtnClick);
}

}  // namespace lh
