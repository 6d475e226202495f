/*
 * Sends clip requests to AudioSource components: interface sounds and music play on sources held
 * by the manager's own object, battle sounds on the source the emitter hands in. A request first
 * passes the player's setting, then the lookup of its source, and ends quietly when either fails.
 * Initialize has to run before interface sounds can play, since it fills the table they are looked
 * up in. Battle emitters are recorded as they first play, and that record is what lets later stop
 * and mute calls reach them.
 */
#include "game/units/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/units/MusicComposer.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerProfile.h"
#include "game/data/SoundConfig.h"

#include <algorithm>

namespace lh {

LH_DEFINE_COMPONENT(AudioManager)

namespace {
constexpr const char* kDefaultMusic = "music";  // the usual track, when the configuration names none
}

// Looked up on each call instead of being stored, so a configuration set by hand wins and the
// service may appear later.
const SoundConfig* AudioManager::config() const {
  if (config_) return config_;
  GameDataManager* data = GameDataManager::Instance();
  return data ? data->soundConfig() : nullptr;
}

PlayerProfile* AudioManager::profile() const { return profile_ ? profile_ : PlayerProfile::Instance(); }

// With no profile the sound counts as on; bgmOn follows the same rule.
bool AudioManager::soundOn() const {
  PlayerProfile* p = profile();
  return !p || p->UserData().isSoundOn;
}

bool AudioManager::bgmOn() const {
  PlayerProfile* p = profile();
  return !p || p->UserData().isBgmOn;
}

// The owner handle is tested first because the emitter is a raw pointer, which dangles once its
// component is gone.
AudioSource* AudioManager::liveSource(const Emitter& e) {
  if (!e.owner.get()) return nullptr;
  return e.emitter->Source();
}

void AudioManager::Initialize() {
  const SoundConfig* sounds = config();
  if (!sounds) {
    log::error("AudioManager: no sound configuration; interface sounds are silent");
  } else {
    // The world's audio makes each clip from the configuration the first time it plays.
    AudioSystem& audio = AudioSystem::of(world());
    for (const SynthRecipe& recipe : sounds->clips) audio.addRecipe(recipe.name, recipe);
    for (const MusicTrackData& track : sounds->music) {
      // Copied so that the lambda holds its own number and no reference into the configuration.
      const int variant = track.variant;
      audio.addClipMaker(track.name, [variant] { return MusicComposer::compose(variant); });
    }
  }
  const bool mute = !soundOn();
  for (int i = 0; i < static_cast<int>(UISound::Count); ++i) {
    const auto type = static_cast<UISound>(i);
    // A repeated Initialize replaces the interface sources instead of stacking a second set on the
    // object.
    if (AudioSource* old = uiSource(type)) world().destroy(old);
    auto* source = gameObject().addComponent<AudioSource>();
    source->mute = mute;
    if (sounds) source->clip = sounds->GetUISound(type);
    if (type == UISound::BtnClick) source->volume = kBtnClickVolume;
    if (type == UISound::LevelStart) source->volume = kLevelStartVolume;
    uiSources[type] = source;
  }
  // A music source that already exists keeps its own clip and loop flag; only its channel is set
  // below.
  if (!bgm) {
    auto* music = gameObject().addComponent<AudioSource>();
    music->clip = sounds && !sounds->bgm.empty() ? sounds->bgm : kDefaultMusic;
    music->loop = true;
    bgm = music;
  }
  if (AudioSource* music = bgm.get()) music->channel = kMusicChannel;
  IsInitialized = true;
}

AudioSource* AudioManager::uiSource(UISound type) const {
  auto it = uiSources.find(type);
  return it == uiSources.end() ? nullptr : it->second.get();
}

double AudioManager::lastTimePlayed(GameplaySound type) const {
  auto it = lastTimePlaySound.find(type);
  return it == lastTimePlaySound.end() ? 0.0 : it->second;
}

void AudioManager::PlaySound(IAudioEmitter<GameplaySound>& emitter, GameplaySound type) {
  if (type == GameplaySound::None || !soundOn()) return;
  AudioSource* source = emitter.Source();
  if (!source) return;
  const SoundConfig* sounds = config();
  if (!sounds) return;
  const double now = time().time;
  const float freq = sounds->GetFreq(type);
  // A sound missing from the configuration (rate 0) never starts rather than dividing by 0.
  if (freq <= 0) return;
  // At a rate of 4 the gap is 0.25 s: after a start at 10.0, a request at 10.2 is dropped and one
  // at 10.25 plays.
  if (now - lastTimePlayed(type) < 1.0 / freq) return;
  lastTimePlaySound[type] = now;
  // A looping source plays the clip it already carries; only the one-shot branch picks the clip by
  // type.
  if (source->loop)
    source->play();
  else
    source->playOneShot(sounds->GetGameplaySound(type));
  // The emitter interface is no Component, so a cross-cast finds the object to hold a handle to.
  // An emitter that is none still plays but is not recorded.
  auto* owner = dynamic_cast<Component*>(&emitter);
  // The owner must be alive too: a new emitter can land at the address of a destroyed one and
  // needs an entry of its own.
  const bool known = std::any_of(ingameEmitters.begin(), ingameEmitters.end(),
                                 [&](const Emitter& e) { return e.emitter == &emitter && e.owner.get(); });
  if (!known && owner) ingameEmitters.push_back({Ref<Component>(owner), &emitter});
}

void AudioManager::PlaySound(UISound type, bool isLoop) {
  if (type == UISound::Count || !soundOn()) return;
  AudioSource* source = uiSource(type);
  if (!source) return;
  source->loop = isLoop;
  if (isLoop) {
    source->play();
  } else {
    const SoundConfig* sounds = config();
    // Without a configuration the source's own clip is used.
    source->playOneShot(sounds ? sounds->GetUISound(type) : source->clip);
  }
}

void AudioManager::StopSound(UISound type) {
  if (AudioSource* source = uiSource(type)) source->stop();
}

void AudioManager::StopAllGameplaySound() {
  for (const Emitter& e : ingameEmitters)
    if (liveSource(e)) e.emitter->StopSound();
}

void AudioManager::SetSound(bool isOn) {
  for (auto& [type, ref] : uiSources)
    if (AudioSource* source = ref.get()) source->mute = !isOn;
  // Reaches only emitters that have played before; the others are held back by the setting check
  // in PlaySound.
  for (const Emitter& e : ingameEmitters)
    if (AudioSource* source = liveSource(e)) source->mute = !isOn;
  if (PlayerProfile* p = profile()) p->SetSound(isOn);  // marks the save changed
}

void AudioManager::SetBgm(bool isOn) {
  // Stored and marked changed, so the choice survives a restart like the sound setting.
  if (PlayerProfile* p = profile()) p->SetBgm(isOn);
  // Must follow the profile update, because PlayBGM reads the setting back from the profile and
  // would refuse to start on the old value.
  if (isOn)
    PlayBGM();
  else
    StopBGM();
}

float AudioManager::MusicVolume() const { return AudioSystem::of(world()).channelVolume(kMusicChannel); }
void AudioManager::SetMusicVolume(float volume) { AudioSystem::of(world()).setChannelVolume(kMusicChannel, volume); }
float AudioManager::SoundVolume() const { return AudioSystem::of(world()).channelVolume(kSoundChannel); }
void AudioManager::SetSoundVolume(float volume) { AudioSystem::of(world()).setChannelVolume(kSoundChannel, volume); }

void AudioManager::PlayBGM() {
  if (!bgmOn()) return;
  // Music already playing is left alone, so repeated calls do not restart it.
  if (AudioSource* music = bgm.get(); music && !music->isPlaying()) music->play();
}

bool AudioManager::PrepareBGM() {
  AudioSource* music = bgm.get();
  if (bgmPrepared_ || !music || !bgmOn()) return false;
  // Set only after the checks pass, so a call made while the music is off does not use up the one
  // preparation.
  bgmPrepared_ = true;
  AudioSystem::of(world()).preload({music->clip});
  return true;
}

void AudioManager::StopBGM() {
  if (AudioSource* music = bgm.get()) music->stop();
}

}  // namespace lh
