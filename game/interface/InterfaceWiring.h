#pragma once
// InterfaceWiring: connects the battle's screen and notice hooks to the menu controller and
// the notice service of the loaded game scene (found on each use, so a reloaded scene's
// menus take over), and the interface's own audio and selection hooks to the audio manager
// and the placement controller.

namespace lh {

class InterfaceWiring {
 public:
  // Sets the menu, notice, spawn-progress and energy-label hooks of BattleHooks, the coin
  // display hook of the profile (when there is one), and the setSound, setBgm, selectedUnit
  // and claimReward hooks of InterfaceHooks. Other hooks stay as they are.
  static void wire();
};

}  // namespace lh
