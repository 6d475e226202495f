#pragma once
// PopUpSetting: the settings popup: sound, music and vibration switches, a volume slider under
// each of the sound and music switches, and the home, rating,
// privacy and reset buttons. From the main menu (home variant) it offers rating while the player
// has not rated, and a reset of the whole profile that asks for a second tap; from the battle it
// is the pause menu, titled so: it offers going home, pauses the battle while open and resumes
// it on close.

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/interface/PopUp.h"
#include "game/interface/SwitchButton.h"

namespace lh {

class PopUpSetting : public PopUp {
  LH_COMPONENT(PopUpSetting, PopUp)

 public:
  Ref<SwitchButton> soundBtn;
  Ref<SwitchButton> vibrationBtn;
  Ref<SwitchButton> bgmBtn;
  Ref<Slider> soundVolume;  // 0..1, the sound effects' channel
  Ref<Slider> musicVolume;  // 0..1, the music's channel
  Ref<GameObject> home;  // back to the main menu (battle variant only)
  Ref<GameObject> rate;  // the rating popup (home variant, not yet rated)
  Ref<GameObject> GDPR;  // the privacy (consent) form
  Ref<GameObject> reset;  // a new profile in place of this one (home variant only)
  Ref<Text> resetLabel;   // "RESET", then the second tap it asks for
  Ref<Text> title;        // "SETTINGS" from the menu, "PAUSED" over a battle
  bool isHome = false;   // opened from the main menu rather than from the battle

  static void describe(FieldTable<PopUpSetting>& f);

  MenuName id() const override { return MenuName::Setting; }
  void Init(bool home) { isHome = home; }

  void OnClickClose();
  void OnClickRate();
  void OnClickHome();
  void OnClickGDPR();
  // The first tap asks for a second one within kConfirmSeconds; the second starts a new profile.
  void OnClickReset();

  static constexpr const char* kResetText = "RESET";
  static constexpr const char* kConfirmText = "TAP AGAIN";
  static constexpr float kConfirmSeconds = 3;  // real seconds the second tap may take
  void SoundOn();
  void SoundOff();
  void VibrationOn();
  void VibrationOff();
  void BgmOn();
  void BgmOff();

  void onEnable() override;
  // The sliders' volumes go to the audio as they move.
  void SoundVolumeChanged(float volume);
  void MusicVolumeChanged(float volume);

 private:
  bool listening_ = false;     // the sliders' listeners are added (once per popup)
  bool pausedBattle_ = false;  // this opening paused the battle, so closing resumes it
  double resetAskedAt_ = -1;
  float privacyX_ = 0;  // the privacy button's place as laid out (beside the reset button)
  bool privacyPlaceKnown_ = false;   // real time of the first reset tap; < 0 when none is pending
};

}  // namespace lh
