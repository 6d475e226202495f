#pragma once
// SwitchButton: an on/off switch (sound, music, vibration). A click asks for the other state
// through the authored toggleOn / toggleOff actions, which call the switch's own ToggleOn or
// ToggleOff (the look) together with the setting they stand for.

#include "engine/core/TypeInfo.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiAction.h"
#include "game/interface/ISwitchable.h"

#include <functional>
#include <vector>

namespace lh {

class SwitchButton : public Component, public ISwitchable, public PointerHandler {
  LH_COMPONENT(SwitchButton, Component)

 public:
  Ref<GameObject> on;                 // shown while on
  Ref<GameObject> off;                // shown while off
  std::vector<UiAction> toggleOn;     // authored: what switching on does
  std::vector<UiAction> toggleOff;    // authored: what switching off does
  bool isOn = false;

  static void describe(FieldTable<SwitchButton>& f);

  // Asks for a state: the toggleOn or toggleOff actions run; isOn itself is left to them.
  void SetToggle(bool isOn);
  void ToggleOn() override;
  void ToggleOff() override;

  void onPointerClick(const PointerEvent& e) override;
};

}  // namespace lh
