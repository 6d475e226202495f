#pragma once
// WinScene: the screen after a won level. It hosts the win wheel: one spin for a reward, or
// a rewarded advertisement first for a spin whose prize is granted twice. After the last
// level its next button says so; home reloads the game scene.

#include "game/interface/ExtendButton.h"
#include "game/interface/SpinWheel.h"
#include "game/interface/UIScene.h"

namespace lh {

class WinScene : public UIScene {
  LH_COMPONENT(WinScene, UIScene)

 public:
  static constexpr const char* kMaxLevelText = "You Get Max Level";

  Ref<ExtendButton> nextBtn;
  Ref<ExtendButton> watchAgainBtn;  // leaves the screen too, so it closes with a spin
  Ref<SpinWheel> spinWheel;

  static void describe(FieldTable<WinScene>& f);

  MenuName id() const override { return MenuName::Win; }

  void Init();
  void OnClickSpin();
  void OnClickSpinX2();
  void OnClickHome();
  // "Watch again": the battle just won, replayed.
  void OnClickWatchAgain();

  // Prepared each time the menu controller shows the screen.
  void onEnable() override;
};

}  // namespace lh
