#pragma once
// DesktopControls: the desktop's keys on top of the pointer: 1-5 press the squad's unit
// buttons, Space the speed control, Escape pauses a battle or closes the top popup, F2 hides
// and shows the interface. A battle whose window loses the focus pauses under the pause menu
// and stays paused until the player closes it. The game session puts it on a persistent
// object, so it lives across scene loads.

#include "engine/core/Component.h"

namespace lh {

class DesktopControls : public Component {
 public:
  void update() override;
};

}  // namespace lh
