/*
 * Fills the settings popup from the profile and the audio manager each time it is enabled, and
 * passes taps and slider moves straight back to them. The same object serves the main menu and the
 * battle: isHome picks the buttons, title and layout, so Init has to run before the popup is
 * activated. onEnable pauses a battle in play and notes that in pausedBattle_, which OnClickClose
 * and OnClickHome then consult or clear.
 */
#include "game/interface/PopUpSetting.h"

#include "engine/ui/RectTransform.h"
#include "game/battle/GameController.h"
#include "game/data/PlayerProfile.h"
#include "game/units/AudioManager.h"
#include "game/services/OstrelBridge.h"
#include "game/interface/UIController.h"

namespace lh {

LH_DEFINE_COMPONENT(PopUpSetting)

void PopUpSetting::describe(FieldTable<PopUpSetting>& f) {
  f.field("soundBtn", &PopUpSetting::soundBtn)
      .field("vibrationBtn", &PopUpSetting::vibrationBtn)
      .field("bgmBtn", &PopUpSetting::bgmBtn)
      .field("soundVolume", &PopUpSetting::soundVolume)
      .field("musicVolume", &PopUpSetting::musicVolume)
      .field("home", &PopUpSetting::home)
      .field("rate", &PopUpSetting::rate)
      .field("GDPR", &PopUpSetting::GDPR)
      .field("isHome", &PopUpSetting::isHome)
      .field("reset", &PopUpSetting::reset)
      .field("resetLabel", &PopUpSetting::resetLabel)
      .field("title", &PopUpSetting::title);
}

void PopUpSetting::onEnable() {
  PlayerProfile* profile = PlayerProfile::Instance();
  const bool rated = profile && profile->UserData().hasRate;
  if (GameObject* o = home.get()) o->setActive(!isHome);
  // Rating is offered only from the menu and only until the profile says it was given; without a
  // profile it counts as not given.
  if (GameObject* o = rate.get()) o->setActive(isHome && !rated);
  if (profile) {
    const auto& data = profile->UserData();
    if (SwitchButton* s = soundBtn.get()) s->SetToggle(data.isSoundOn);
    if (SwitchButton* s = bgmBtn.get()) s->SetToggle(data.isBgmOn);
    if (SwitchButton* s = vibrationBtn.get()) s->SetToggle(data.isVibrationOn);
  }
  if (AudioManager* audio = AudioManager::Instance()) {
    // Set without notifying, so that showing the stored volume does not send it back through
    // SoundVolumeChanged or MusicVolumeChanged as if the player had moved the slider.
    if (Slider* s = soundVolume.get()) s->setValueWithoutNotify(audio->SoundVolume());
    if (Slider* s = musicVolume.get()) s->setValueWithoutNotify(audio->MusicVolume());
  }
  // onEnable runs at every opening, while the listeners stay on the sliders; without this flag
  // each opening would add another pair and one move would set the volume several times.
  if (!listening_) {
    listening_ = true;
    if (Slider* s = soundVolume.get()) s->onValueChanged.add([this](float v) { SoundVolumeChanged(v); });
    if (Slider* s = musicVolume.get()) s->onValueChanged.add([this](float v) { MusicVolumeChanged(v); });
  }
  // The consent dialog sends the player here to change the answer: the button is always there.
  if (GameObject* o = GDPR.get()) {
    o->setActive(true);
    // Beside the reset button in the menu, alone in the middle over a battle.
    if (auto* rt = o->getComponent<RectTransform>()) {
      // The authored place is read once, before the first overwrite below; read again after a
      // battle opening it would be 0.
      if (!privacyPlaceKnown_) privacyX_ = rt->anchoredPosition.x, privacyPlaceKnown_ = true;
      rt->anchoredPosition.x = isHome ? privacyX_ : 0;
    }
  }
  if (GameObject* o = reset.get()) o->setActive(isHome);
  if (Text* t = resetLabel.get()) t->setText(kResetText);
  if (Text* t = title.get()) t->setText(isHome ? "SETTINGS" : "PAUSED");
  // A reset tap left pending by an earlier opening is forgotten, so the first tap of this one can
  // never wipe the profile.
  resetAskedAt_ = -1;
  pausedBattle_ = false;
  // Only a battle in play is paused and marked; one already paused or over keeps its state when
  // the popup closes.
  if (GameController* game = GameController::Instance(); game && game->GameState() == GameState::Playing) {
    game->PauseGame();
    pausedBattle_ = true;
  }
}

void PopUpSetting::OnClickClose() {
  // Only a pause this popup made is lifted: closing it must not start a battle that was over.
  if (!isHome && pausedBattle_)
    if (GameController* game = GameController::Instance(); game && game->GameState() == GameState::Pause)
      game->BackToGame();
  pausedBattle_ = false;
  if (UIController* ui = UIController::Instance()) ui->CloseMenu(true);
}

void PopUpSetting::OnClickRate() {
  if (UIController* ui = UIController::Instance()) ui->ShowRateUs(true);
}

void PopUpSetting::OnClickHome() {
  // The battle is being left, so a later close must find nothing to resume.
  pausedBattle_ = false;
  if (GameController* game = GameController::Instance()) {
    game->ForceStop();
    game->BackToHome();
  }
}

void PopUpSetting::OnClickGDPR() {
  if (OstrelBridge* bridge = OstrelBridge::Instance()) bridge->OnCornfirmAds();
}

void PopUpSetting::OnClickReset() {
  const double now = time().unscaledTime;
  // A tap counts as the first when none is pending or the last is over 3 seconds old. After a tap
  // at 10.0, one at 12.5 resets the profile, while one at 13.5 only starts the wait again.
  if (resetAskedAt_ < 0 || now - resetAskedAt_ > kConfirmSeconds) {
    resetAskedAt_ = now;
    if (Text* t = resetLabel.get()) t->setText(kConfirmText);
    return;
  }
  resetAskedAt_ = -1;
  if (PlayerProfile* p = PlayerProfile::Instance()) p->ResetProfile();  // and the game scene anew
}

void PopUpSetting::SoundOn() {
  if (AudioManager* audio = AudioManager::Instance()) audio->SetSound(true);
}
void PopUpSetting::SoundOff() {
  if (AudioManager* audio = AudioManager::Instance()) audio->SetSound(false);
}
void PopUpSetting::BgmOn() {
  if (AudioManager* audio = AudioManager::Instance()) audio->SetBgm(true);
}
void PopUpSetting::BgmOff() {
  if (AudioManager* audio = AudioManager::Instance()) audio->SetBgm(false);
}
// Called for each change while the slider is dragged, so the new volume is heard at once.
void PopUpSetting::SoundVolumeChanged(float volume) {
  if (AudioManager* audio = AudioManager::Instance()) audio->SetSoundVolume(volume);
}
void PopUpSetting::MusicVolumeChanged(float volume) {
  if (AudioManager* audio = AudioManager::Instance()) audio->SetMusicVolume(volume);
}
void PopUpSetting::VibrationOn() {
  if (PlayerProfile* p = PlayerProfile::Instance()) p->SetVibration(true);
}
void PopUpSetting::VibrationOff() {
  if (PlayerProfile* p = PlayerProfile::Instance()) p->SetVibration(false);
}

}  // namespace lh
