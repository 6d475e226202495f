#pragma once
// DesktopControls: the desktop's keys on top of the pointer (as KeyBindings has them; by
// default 1-5 press the squad's unit buttons, Space the speed control, Escape pauses a battle
// or closes the top popup, F2 hides and shows the interface). A battle whose window loses the focus pauses under the pause menu
// and stays paused until the player closes it. The game session puts it on a persistent
// object, so it lives across scene loads.

#include "engine/core/Component.h"

#include <functional>

namespace lh {

class DesktopControls : public Component {
 public:
  // Told when the volume sliders have moved and been let go (music, sounds; 0..1 each).
  std::function<void(float music, float sounds)> volumesChanged;

  void update() override;
  // What the pause key (and the pad's B and Start) do: pause a running battle, or close the
  // popup on top (resuming the battle the pause menu stopped).
  static void back(World& world);

 private:
  void keepVolumes();
  float music_ = -1, sounds_ = -1;  // the volumes last told; < 0 before the first look
  bool moved_ = false;              // they moved since
};

}  // namespace lh
