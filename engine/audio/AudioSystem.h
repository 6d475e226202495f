#pragma once
// AudioSystem: the world's sound. It owns the backend (the device, or the silent one when
// no device opens) and the bank of clips by name: a clip registered by the game, else one
// synthesised on first use from the built-in recipe of that name, or from a recipe the
// game added. Master volume and mute apply to everything.
//
//   auto& audio = lh::AudioSystem::of(world);
//   audio.openDevice();              // once at start-up; logs one line if there is no sound
//   audio.playOneShot("coin");

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SynthRecipe.h"
#include "engine/core/World.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace lh {

class AudioSystem : public WorldSystem {
 public:
  AudioSystem();
  ~AudioSystem() override;

  // Opens the sound device. Without one (no card, no driver) the silent backend takes its
  // place, one info line says so, and false is returned; the game goes on either way.
  bool openDevice();
  void setBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  // The clip called `name`: registered, or synthesised from a recipe (a game recipe first,
  // then the built-in presets, then the music for "music", "music1", "music2"). Null (with
  // one warning per name) when there is no such sound.
  std::shared_ptr<const AudioClip> clip(const std::string& name);
  // Whether clip(name) can make the sound without anything added: a preset or the music.
  static bool isBuiltIn(const std::string& name);
  void addClip(const std::string& name, std::shared_ptr<const AudioClip> clip);
  void addRecipe(const std::string& name, const SynthRecipe& recipe);
  // Makes the named clips now (start-up), so the first play has no hitch.
  void preload(const std::vector<std::string>& names);

  VoiceId play(const std::string& clipName, float volume = 1, bool loop = false);
  VoiceId playOneShot(const std::string& clipName, float volume = 1) { return play(clipName, volume, false); }
  void stop(VoiceId voice) { backend_->stop(voice); }
  bool isPlaying(VoiceId voice) const { return backend_->isPlaying(voice); }

  float masterVolume() const { return master_; }
  void setMasterVolume(float volume);  // 0..1
  bool muted() const { return muted_; }
  void setMuted(bool muted);

  void frame(World& world) override;

  static AudioSystem& of(World& world) { return world.system<AudioSystem>(); }

 private:
  void applyMaster();
  std::unique_ptr<AudioBackend> backend_;
  std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
  std::map<std::string, SynthRecipe> recipes_;
  std::set<std::string> missing_;
  float master_ = 1;
  bool muted_ = false;
};

}  // namespace lh
