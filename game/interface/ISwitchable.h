#pragma once
// ISwitchable: a control with an on and an off state.

namespace lh {

class ISwitchable {
 public:
  virtual ~ISwitchable() = default;
  virtual void ToggleOn() = 0;
  virtual void ToggleOff() = 0;
};

}  // namespace lh
