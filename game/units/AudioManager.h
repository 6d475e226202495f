#pragma once
// AudioManager: every sound of the game goes through here. Interface sounds each have their
// own source on the manager; battle sounds play on the source of the object that makes them
// (an emitter), and each battle sound may start at most `freq` times per second of game time
// across all emitters, so a crowd of identical guns does not pile up the same clip. Sound
// effects follow the player's sound setting, the music its music setting. A persistent service.

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeInfo.h"
#include "game/data/SoundTypes.h"
#include "game/foundation/Singleton.h"

#include <map>
#include <vector>

namespace lh {

class PlayerProfile;
struct SoundConfig;

// Something on the battlefield that makes sounds on its own audio source (an attack, a
// barrier, the placement controller). Emitters are components.
template <class T>
class IAudioEmitter {
 public:
  virtual ~IAudioEmitter() = default;
  virtual void PlaySound(T type) = 0;
  virtual AudioSource* Source() = 0;  // may be absent
  virtual void StopSound() = 0;
};

// How an emitter's source plays: once per request, or looped.
enum class AudioSouceLoopType : int32_t { OneShot = 0, Loop = 1 };
LH_ENUM_NAMES(AudioSouceLoopType, OneShot, Loop)

class AudioManager : public TravellerSingleton<AudioManager> {
  LH_COMPONENT(AudioManager, Component)
 public:
  static constexpr float kBtnClickVolume = 0.5f;
  static constexpr float kLevelStartVolume = 0.2f;
  static constexpr int kSoundChannel = 0;  // the audio channel of every sound effect
  static constexpr int kMusicChannel = 1;  // the music's

  Ref<AudioSource> bgm;  // the music source, authored; made on Initialize when missing
  bool IsInitialized = false;

  static void describe(FieldTable<AudioManager>& f) { f.field("bgm", &AudioManager::bgm); }

  // The configuration and profile to use; by default the game data's and the profile service.
  void setConfig(const SoundConfig* config) { config_ = config; }
  void setProfile(PlayerProfile* profile) { profile_ = profile; }

  // The configuration's clips made known to the world's audio, one source per interface
  // sound with its clip and volume; then IsInitialized.
  void Initialize();
  // A battle sound on the emitter's source, rate-limited per sound type.
  void PlaySound(IAudioEmitter<GameplaySound>& emitter, GameplaySound type);
  // An interface sound on its own source.
  void PlaySound(UISound type, bool isLoop);
  void StopSound(UISound type);
  void StopAllGameplaySound();
  void SetSound(bool isOn);
  void SetBgm(bool isOn);
  void PlayBGM();
  void StopBGM();
  void RestartBGM() {}
  // Makes the music's clip now, once, when the music is on: the game scene starts it as it
  // comes in, and composing it then would hold that frame. True when this call made it.
  bool PrepareBGM();
  // The volume sliders, 0..1, under the on/off switches: each scales its whole channel.
  float MusicVolume() const;
  void SetMusicVolume(float volume);
  float SoundVolume() const;
  void SetSoundVolume(float volume);

  // The source of an interface sound; nullptr before Initialize or for Count.
  AudioSource* uiSource(UISound type) const;
  // Game time the sound last started; 0 when it never did.
  double lastTimePlayed(GameplaySound type) const;
  size_t emitterCount() const { return ingameEmitters.size(); }

 private:
  // An emitter that has played; the handle reads empty once its object is gone.
  struct Emitter {
    Ref<Component> owner;
    IAudioEmitter<GameplaySound>* emitter;
  };

  const SoundConfig* config() const;
  PlayerProfile* profile() const;
  bool soundOn() const;
  bool bgmOn() const;
  // The emitter's source, or nullptr when the emitter is gone or has none.
  static AudioSource* liveSource(const Emitter& e);

  std::map<UISound, Ref<AudioSource>> uiSources;
  std::map<GameplaySound, double> lastTimePlaySound;
  std::vector<Emitter> ingameEmitters;
  const SoundConfig* config_ = nullptr;
  PlayerProfile* profile_ = nullptr;
  bool bgmPrepared_ = false;
};

}  // namespace lh
