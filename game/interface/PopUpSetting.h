#pragma once
// PopUpSetting: the settings popup: sound, music and vibration switches, and the home, rating
// and privacy buttons. From the main menu (home variant) it offers rating while the player has
// not rated; from the battle it is the pause menu: it offers going home, pauses the battle
// while open and resumes it on close.

#include "game/interface/PopUp.h"
#include "game/interface/SwitchButton.h"

namespace lh {

class PopUpSetting : public PopUp {
  LH_COMPONENT(PopUpSetting, PopUp)

 public:
  Ref<SwitchButton> soundBtn;
  Ref<SwitchButton> vibrationBtn;
  Ref<SwitchButton> bgmBtn;
  Ref<GameObject> home;  // back to the main menu (battle variant only)
  Ref<GameObject> rate;  // the rating popup (home variant, not yet rated)
  Ref<GameObject> GDPR;  // the privacy (consent) form, when offered
  bool isHome = false;   // opened from the main menu rather than from the battle

  static void describe(FieldTable<PopUpSetting>& f);

  MenuName id() const override { return MenuName::Setting; }
  void Init(bool home) { isHome = home; }

  void OnClickClose();
  void OnClickRate();
  void OnClickHome();
  void OnClickGDPR();
  void SoundOn();
  void SoundOff();
  void VibrationOn();
  void VibrationOff();
  void BgmOn();
  void BgmOff();

  void onEnable() override;

 private:
  bool pausedBattle_ = false;  // this opening paused the battle, so closing resumes it
};

}  // namespace lh
